package Ports {
    part def Pump {
        port inlet : Fluid { in flow : Real; }
        out pressure : Real;
    }
    part pump : Pump;
}
