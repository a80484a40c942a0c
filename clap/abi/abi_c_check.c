/* Compiled as C11 only to prove the headers are valid C and their layout checks hold. */
#include "clap_abi.h"

const clap_version_t brindlewave_clap_abi_c_version = CLAP_VERSION_INIT;
