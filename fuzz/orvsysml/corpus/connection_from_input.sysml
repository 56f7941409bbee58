package Plant {
    part def Tank { in level : Real; out overflow : Boolean; }
    part def Alarm { in trigger : Boolean; }
    part tank : Tank;
    part alarm : Alarm;
    connect tank.level to alarm.trigger;
}
