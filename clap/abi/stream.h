/* Byte streams used by the state extension. */
#ifndef BRINDLEWAVE_CLAP_ABI_STREAM_H
#define BRINDLEWAVE_CLAP_ABI_STREAM_H

#include "base.h"

CLAP_ABI_EXTERN_C_BEGIN

typedef struct clap_istream {
    void *ctx;
    /* Returns the number of bytes read; 0 at the end of the data; -1 on error. */
    int64_t(CLAP_ABI *read)(const struct clap_istream *stream, void *buffer, uint64_t size);
} clap_istream_t;

typedef struct clap_ostream {
    void *ctx;
    /* Returns the number of bytes written; -1 on error. */
    int64_t(CLAP_ABI *write)(const struct clap_ostream *stream, const void *buffer, uint64_t size);
} clap_ostream_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_istream_t) == 16, "clap_istream_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_istream_t, read) == 8, "istream.read");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_ostream_t) == 16, "clap_ostream_t size");
CLAP_ABI_STATIC_ASSERT(offsetof(clap_ostream_t, write) == 8, "ostream.write");
#endif

#endif
