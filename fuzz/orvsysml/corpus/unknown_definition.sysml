package Plant {
    part def Tank;
    part tank : Tank;
    part pipe : Pipe;
}
