part def A { in i : Real; out o : Real; }
part a : A;
part s { part a : A; part b : A; connect a.o to b.i; connect a.o to b.i; }
