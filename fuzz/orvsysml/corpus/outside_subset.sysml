// A plant written as real models are: specializations, multiplicities, values
// and metadata around the parts, ports and connections the converter reads.
package Plant {
    part def Device;
    #Safety part def Pump :> Device {
        @Rated;
        in command : Boolean[1];
        in setpoint : Real = 0.5;
        attribute gain : Real default 2;
        attribute limit : Real :>> Device::limit;
        attribute :>> mass = 3;
        out flow : Real;
    }
    part def Tank specializes Device {
        in inflow : Real[0..*] ordered;
        out level : Real redefines Device::level;
    }
    part tank : Tank;
    part pump : Pump [2] subsets tank;
    part spare : Pump := pump;
    connect pump.flow to tank.inflow;
}
