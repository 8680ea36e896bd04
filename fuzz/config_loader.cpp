/*
 * Hands each libFuzzer input to the configuration loader entry.
 */
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LoadConfigInput(data, size);
    return 0;
}
