// Two packages: the parts of a small vehicle, and the vehicle built of them.
package Parts {
    private import ScalarValues::*;

    part def Battery {
        doc /* Stores the energy
             * of the vehicle. */
        out charge : Real;
        out empty : Boolean;
        attribute capacity : Natural;
    }

    part def Motor {
        in power : ScalarValues::Real;
        out speed : Real;
        inout mode : String;
    }

    part def Controller {
        in charge : Real;
        in speed : Real;
        out power : Real;
        out mode : String;
        attribute name : String;
    }

    part def Dashboard {
        in item empty : Boolean;
        in attribute speed : Real;
    }
}

package Vehicle {
    import Parts::*;

    /* The vehicle: five parts and the flows between them. */
    part vehicle {
        part battery : Battery;
        part frontMotor : Parts::Motor;
        part rearMotor : Motor;
        part controller : Controller { }
        part dashboard : Dashboard;

        connect battery.charge to controller.charge;
        connect controller.power to frontMotor.power;
        connect frontMotor.speed to controller.speed;
        connect battery.empty to dashboard.empty;
    }
}
