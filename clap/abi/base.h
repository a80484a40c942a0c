/* Brindlewave's own declarations of the CLAP 1.2.7 binary interface: basic types.
 * C-compatible, declarations only. The layouts must match what CLAP hosts expect byte for byte. */
#ifndef BRINDLEWAVE_CLAP_ABI_BASE_H
#define BRINDLEWAVE_CLAP_ABI_BASE_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if defined(_WIN32)
#define CLAP_ABI __cdecl
#define CLAP_EXPORT __declspec(dllexport)
#else
#define CLAP_ABI
#define CLAP_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define CLAP_ABI_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#define CLAP_ABI_EXTERN_C_BEGIN extern "C" {
#define CLAP_ABI_EXTERN_C_END }
#else
#define CLAP_ABI_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#define CLAP_ABI_EXTERN_C_BEGIN
#define CLAP_ABI_EXTERN_C_END
#endif

/* Layout checks are written for LP64 / LLP64 targets. */
#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
#define CLAP_ABI_CHECK_64 1
#else
#define CLAP_ABI_CHECK_64 0
#endif

CLAP_ABI_EXTERN_C_BEGIN

/* Version of the binary interface these declarations follow. */
#define CLAP_VERSION_MAJOR 1
#define CLAP_VERSION_MINOR 2
#define CLAP_VERSION_REVISION 7
#define CLAP_VERSION_INIT { CLAP_VERSION_MAJOR, CLAP_VERSION_MINOR, CLAP_VERSION_REVISION }

typedef struct clap_version {
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
} clap_version_t;

/* Every 1.x version shares this binary interface; 0.x versions were drafts. */
static inline bool clap_version_is_compatible (clap_version_t version)
{
    return version.major >= 1;
}

/* Identifiers of parameters, ports, timers... */
typedef uint32_t clap_id;
#define CLAP_INVALID_ID UINT32_MAX

/* Fixed-size string fields. */
enum {
    CLAP_NAME_SIZE = 256,
    CLAP_PATH_SIZE = 1024,
};

/* Fixed-point musical and real time used by the transport event. */
typedef int64_t clap_beattime;
typedef int64_t clap_sectime;
#define CLAP_BEATTIME_FACTOR (1LL << 31)
#define CLAP_SECTIME_FACTOR (1LL << 31)

/* ARGB colour used by track-info. */
typedef struct clap_color {
    uint8_t alpha;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
} clap_color_t;

CLAP_ABI_EXTERN_C_END

#if CLAP_ABI_CHECK_64
CLAP_ABI_STATIC_ASSERT(sizeof(clap_version_t) == 12, "clap_version_t size");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_color_t) == 4, "clap_color_t size");
CLAP_ABI_STATIC_ASSERT(sizeof(clap_beattime) == 8 && sizeof(clap_sectime) == 8, "fixed-point time size");
#endif

#endif
