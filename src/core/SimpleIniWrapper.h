#pragma once
// The INI parser is a header-only template library: it is compiled here, in
// the one file that includes this wrapper, so it needs neither its Unicode
// converter nor its shared library. Its own warnings stay out of ours.
#pragma GCC system_header

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
