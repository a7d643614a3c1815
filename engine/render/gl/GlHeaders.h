#pragma once
// The only place GL headers come in. Prototypes must be declared before the headers are read.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GLES3/gl3.h>
