#include "AllocationCounter.h"

#include <dlfcn.h>
#include <pthread.h>

// glibc's own entry points, which the replacements below forward to.
extern "C"
{
void* __libc_malloc (std::size_t size);
void* __libc_calloc (std::size_t count, std::size_t size);
void* __libc_realloc (void* pointer, std::size_t size);
void* __libc_memalign (std::size_t alignment, std::size_t size);
void __libc_free (void* pointer);
}

namespace
{
thread_local bool counting = false;
thread_local allocation_counter::Counts counts;

using MutexLockFunction = int (*) (pthread_mutex_t*);

MutexLockFunction realMutexLock()
{
    static const auto function = reinterpret_cast<MutexLockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    return function;
}

// Resolve before any test starts counting.
[[maybe_unused]] const auto resolvedAtStartUp = realMutexLock();

void noteAllocation()
{
    if (counting)
        ++counts.allocations;
}
} // namespace

namespace allocation_counter
{
void start()
{
    counts = {};
    counting = true;
}

Counts stop()
{
    counting = false;
    return counts;
}
} // namespace allocation_counter

// Every C++ allocation (operator new included) ends in one of these.
extern "C"
{
void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    return *result == nullptr ? 12 /* ENOMEM */ : 0;
}

void free (void* pointer)
{
    __libc_free (pointer);
}

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (counting)
        ++counts.locks;
    return realMutexLock() (mutex);
}
}
