package Plant {
    part def Tank;
    part tank : Tank;
    part tank : Tank;
}
