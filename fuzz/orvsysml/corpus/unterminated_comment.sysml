package P {
/* never closed
part def A;