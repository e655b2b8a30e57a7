// The one compiled copy of the stb_image decoder; every user includes <stb_image.h> alone.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
