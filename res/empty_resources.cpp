// Stands in for the compiled resource script until it exists.
extern "C" const unsigned char win16_module_resources[] = {0};
extern "C" const unsigned long win16_module_resources_size = 0;
