var a = "open string
next line ) ]
function g( { [
  /* never closed
  }}}} ))
