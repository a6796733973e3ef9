/* The stb libraries the device uses, compiled into the web page's program (the desktop
   links Debian's libstb instead). Only BMP files are ever decoded. */
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_truetype.h"
#include "stb_image.h"
#include "stb_image_write.h"
