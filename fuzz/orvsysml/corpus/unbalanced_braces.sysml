package P { part def A { in x : Real; }
part a : A {
