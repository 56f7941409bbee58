package Broken {
    part def Valve {
        in opening : Real
        out flow : Real;
    }
}
