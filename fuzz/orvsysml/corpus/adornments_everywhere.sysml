part def A :> B, C::D { in x : Real[0..*] ordered = (1 + [2]); @M { x; } attribute :>> y default 3; }
#M part a : A [2] subsets b redefines c := a.x;
