/* A signal library that offers only one of its functions, for the tests of
 * a function that cannot be found. */
#include <stdint.h>

__attribute__((visibility("default"))) int64_t get_syslog_text(char *buffer) {
    buffer[0] = '\0';
    return 0;
}
