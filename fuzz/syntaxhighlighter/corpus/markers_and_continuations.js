//BEGIN one
Console.log(Orv, Utils.btoa("x"));
//END
//END
/* a
*/ */ \
"x\
