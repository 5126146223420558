/* Loads the built signal library by path, as the application does, and checks
 * every entry point with good and bad arguments and the records' layouts. */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "vuzozedeverizi.h"

static int failures = 0;

static void check(int ok, const char* what, int line) {
    if (!ok) {
        fprintf(stderr, "line %d: failed: %s\n", line, what);
        ++failures;
    }
}
#define CHECK(expr) check((expr) != 0, #expr, __LINE__)
#define REFUSED(expr) check((expr) < 0, "refused: " #expr, __LINE__)
#define ACCEPTED(expr) check((expr) == 0, "accepted: " #expr, __LINE__)

static struct {
    int64_t (*BuildSoundDeviceList)(void);
    int64_t (*GetSoundDeviceInfo)(int64_t, void*, char*);
    int64_t (*StopSitorBSoundInput)(int64_t);
    int64_t (*StartSitorBSoundInput)(int64_t, int64_t, int64_t);
    int64_t (*SetInputGain)(int64_t, double);
    int64_t (*SetSitorBAudioDisplayBuf)(uint8_t*, int32_t);
    int64_t (*CreateSitorBBackgroundThread)(void*, int64_t, int64_t);
    int64_t (*QuitSitorBStuff)(void);
    int64_t (*GetAcarsInputVolume)(int64_t);
    int64_t (*ReadAcarsDecodeText)(char*, int64_t, int64_t);
    int64_t (*GetSitorBStatus)(int64_t, void*, void*, void*);
    int64_t (*GetSitorBToneData)(int64_t, void*);
    int64_t (*SetSitorBAGCOffset)(int64_t, double);
    int64_t (*SetSitorBCenterFrequency)(int64_t, int64_t, int64_t, int64_t, double);
    int64_t (*DecodeSitorBAudio)(int64_t, const int16_t*, int64_t, int64_t, int64_t);
    int64_t (*AbortSitorBRecordingDecode)(int64_t);
    int64_t (*get_syslog_text)(char*);
} vz;

static int load(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        return 0;
    }
    static const char* const names[] = {
        "BuildSoundDeviceList", "GetSoundDeviceInfo", "StopSitorBSoundInput", "StartSitorBSoundInput",
        "SetInputGain", "SetSitorBAudioDisplayBuf", "CreateSitorBBackgroundThread", "QuitSitorBStuff",
        "GetAcarsInputVolume", "ReadAcarsDecodeText", "GetSitorBStatus", "GetSitorBToneData",
        "SetSitorBAGCOffset", "SetSitorBCenterFrequency", "DecodeSitorBAudio", "AbortSitorBRecordingDecode",
        "get_syslog_text"};
    void** slots = (void**)&vz;
    int ok = 1;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        slots[i] = dlsym(handle, names[i]);
        if (!slots[i]) {
            fprintf(stderr, "function not found: %s\n", names[i]);
            ok = 0;
        }
    }
    return ok;
}

static char* syslogBuffer;

/* The diagnostic text since the last call. */
static const char* syslogText(void) {
    int64_t n = vz.get_syslog_text(syslogBuffer);
    check(n >= 0 && (size_t)n == strlen(syslogBuffer), "syslog length matches the NUL", __LINE__);
    return syslogBuffer;
}

static void pause10ms(void) {
    struct timespec t = {0, 10 * 1000 * 1000};
    nanosleep(&t, NULL);
}

/* The diagnostic text until it holds line, for up to five seconds: a worker
 * publishes a recording's last position before it logs the end. */
static char* syslogTextUntil(const char* line) {
    static char* text;
    static size_t size;
    if (text) text[0] = '\0';
    for (int i = 0; i < 500; ++i) {
        const char* more = syslogText();
        const size_t used = text ? strlen(text) : 0, need = used + strlen(more) + 1;
        if (need > size) {
            char* grown = realloc(text, need);
            if (!grown) break;
            text = grown;
            size = need;
        }
        memcpy(text + used, more, need - used);
        if (strstr(text, line)) break;
        pause10ms();
    }
    return text ? text : syslogBuffer;
}

static int32_t i32At(const uint8_t* b) { return (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24); }
static uint32_t u32At(const uint8_t* b) { return (uint32_t)i32At(b); }

static int allBytesAre(const uint8_t* b, size_t from, size_t to, uint8_t value) {
    for (size_t i = from; i < to; ++i)
        if (b[i] != value) return 0;
    return 1;
}

static void testRefusals(void) {
    static uint8_t display[VZ_DISPLAY_BUFFER_BYTES];
    static char text[64];
    uint8_t a[VZ_STATUS_BYTES], b[VZ_STATUS_BYTES], c[VZ_STATUS_BYTES], tone[VZ_TONE_DATA_BYTES];
    int16_t samples[8] = {0};
    uint8_t block[1024] = {0};

    /* Before the threads start every decoder 0..7 is known, none beyond. */
    for (int32_t d = 0; d < VZ_MAX_DECODERS; ++d) ACCEPTED(vz.SetSitorBAudioDisplayBuf(display, d));
    REFUSED(vz.SetSitorBAudioDisplayBuf(display, VZ_MAX_DECODERS));
    REFUSED(vz.SetSitorBAudioDisplayBuf(display, -1));
    REFUSED(vz.SetSitorBAudioDisplayBuf(NULL, 0));
    CHECK(vz.GetAcarsInputVolume(7) == 0);

    REFUSED(vz.GetSoundDeviceInfo(-1, block, text));
    REFUSED(vz.GetSoundDeviceInfo(1000000, block, text));
    REFUSED(vz.GetSoundDeviceInfo(0, NULL, text));
    REFUSED(vz.GetSoundDeviceInfo(0, block, NULL));
    REFUSED(vz.StopSitorBSoundInput(8));
    REFUSED(vz.StartSitorBSoundInput(-1, 0, 0));
    REFUSED(vz.StartSitorBSoundInput(1000000, 0, 0));
    REFUSED(vz.StartSitorBSoundInput(0, 0, 2));
    REFUSED(vz.StartSitorBSoundInput(0, -1, 0));
    REFUSED(vz.SetInputGain(8, 0.5));
    REFUSED(vz.SetInputGain(0, 1.5));
    REFUSED(vz.SetInputGain(0, -0.1));
    REFUSED(vz.SetInputGain(0, NAN));
    REFUSED(vz.GetAcarsInputVolume(-1));
    REFUSED(vz.ReadAcarsDecodeText(NULL, 10, 0));
    REFUSED(vz.ReadAcarsDecodeText(text, -1, 0));
    REFUSED(vz.ReadAcarsDecodeText(text, 10, 8));
    REFUSED(vz.GetSitorBStatus(8, a, b, c));
    REFUSED(vz.GetSitorBStatus(0, NULL, b, c));
    REFUSED(vz.GetSitorBStatus(0, a, NULL, c));
    REFUSED(vz.GetSitorBStatus(0, a, b, NULL));
    REFUSED(vz.GetSitorBToneData(0, NULL));
    REFUSED(vz.GetSitorBToneData(-3, tone));
    REFUSED(vz.SetSitorBAGCOffset(8, 10.0));
    REFUSED(vz.SetSitorBAGCOffset(0, NAN));
    REFUSED(vz.SetSitorBCenterFrequency(0, 0, 30, 8, 0.0));
    REFUSED(vz.SetSitorBCenterFrequency(0, 0, 30, 8, NAN));
    REFUSED(vz.DecodeSitorBAudio(8, NULL, 12000, 0, 0));
    REFUSED(vz.DecodeSitorBAudio(-1, samples, 12000, 0, 0));
    REFUSED(vz.DecodeSitorBAudio(8, samples, 0, 0, 0));
    REFUSED(vz.DecodeSitorBAudio(8, samples, -12000, 0, 0));
    REFUSED(vz.DecodeSitorBAudio(8, samples, 7999, 0, 0));
    REFUSED(vz.DecodeSitorBAudio((int64_t)INT32_MAX + 1, samples, 12000, 0, 0));
    REFUSED(vz.DecodeSitorBAudio(8, samples, 12000, 8, 0));
    REFUSED(vz.AbortSitorBRecordingDecode(-1));
    REFUSED(vz.get_syslog_text(NULL));
    REFUSED(vz.CreateSitorBBackgroundThread(NULL, 2, 0));
    REFUSED(vz.CreateSitorBBackgroundThread(block, 0, 0));
    REFUSED(vz.CreateSitorBBackgroundThread(block, VZ_MAX_DECODERS + 1, 0));

    /* Extreme numbers: counts and numbers far out of range, infinities. */
    REFUSED(vz.SetSitorBAudioDisplayBuf(display, INT32_MIN));
    REFUSED(vz.GetSoundDeviceInfo(INT64_MIN, block, text));
    REFUSED(vz.GetSoundDeviceInfo(INT64_MAX, block, text));
    REFUSED(vz.StopSitorBSoundInput(INT64_MIN));
    REFUSED(vz.StartSitorBSoundInput(INT64_MAX, 0, 0));
    REFUSED(vz.StartSitorBSoundInput(0, INT64_MAX, 0));
    REFUSED(vz.StartSitorBSoundInput(0, 0, -1));
    REFUSED(vz.StartSitorBSoundInput(0, 0, INT64_MIN));
    REFUSED(vz.SetInputGain(INT64_MIN, 0.5));
    REFUSED(vz.SetInputGain(0, INFINITY));
    REFUSED(vz.SetInputGain(0, -INFINITY));
    REFUSED(vz.GetAcarsInputVolume(INT64_MAX));
    REFUSED(vz.ReadAcarsDecodeText(text, INT64_MIN, 0));
    REFUSED(vz.ReadAcarsDecodeText(text, 10, INT64_MIN));
    REFUSED(vz.GetSitorBStatus(INT64_MAX, a, b, c));
    REFUSED(vz.GetSitorBToneData(INT64_MAX, tone));
    REFUSED(vz.SetSitorBAGCOffset(INT64_MIN, 0.0));
    REFUSED(vz.SetSitorBAGCOffset(0, INFINITY));
    REFUSED(vz.SetSitorBAGCOffset(0, -INFINITY));
    REFUSED(vz.SetSitorBCenterFrequency(0, 0, 30, 8, INFINITY));
    REFUSED(vz.SetSitorBCenterFrequency(0, 0, 30, 8, -INFINITY));
    REFUSED(vz.SetSitorBCenterFrequency(0, 0, 30, 8, VZ_CENTRE_OFFSET_HZ)); /* centre 0 Hz */
    REFUSED(vz.SetSitorBCenterFrequency(0, 0, 30, 8, VZ_MAX_CENTRE_HZ + VZ_CENTRE_OFFSET_HZ));
    REFUSED(vz.SetSitorBCenterFrequency(0, 0, 30, 8, DBL_MAX));
    REFUSED(vz.SetSitorBCenterFrequency(0, 0, 30, 8, -DBL_MAX));
    REFUSED(vz.DecodeSitorBAudio(INT64_MIN, samples, 12000, 0, 0));
    REFUSED(vz.DecodeSitorBAudio(INT64_MAX, samples, 12000, 0, 0));
    REFUSED(vz.DecodeSitorBAudio(8, samples, INT64_MIN, 0, 0));
    REFUSED(vz.DecodeSitorBAudio(8, samples, 12000, INT64_MIN, 0));
    REFUSED(vz.AbortSitorBRecordingDecode(VZ_MAX_DECODERS));
    REFUSED(vz.AbortSitorBRecordingDecode(INT64_MAX));
    REFUSED(vz.CreateSitorBBackgroundThread(block, -1, 0));
    REFUSED(vz.CreateSitorBBackgroundThread(block, INT64_MIN, 0));
    REFUSED(vz.CreateSitorBBackgroundThread(block, INT64_MAX, 0));
    REFUSED(vz.CreateSitorBBackgroundThread(block, 2, 1));
    REFUSED(vz.CreateSitorBBackgroundThread(block, 2, -1));
    /* Finite numbers out of the ordinary are taken: offsets as they are, relock limits clamped. */
    ACCEPTED(vz.SetSitorBAGCOffset(0, DBL_MAX));
    ACCEPTED(vz.SetSitorBAGCOffset(0, -DBL_MAX));
    ACCEPTED(vz.SetSitorBAGCOffset(0, 0.0));
    ACCEPTED(vz.SetSitorBCenterFrequency(0, 0, INT64_MAX, INT64_MIN, 2030.0));
    ACCEPTED(vz.SetSitorBCenterFrequency(0, 0, INT64_MIN, INT64_MAX, 2030.0));

    /* Every refusal left a line naming its function. */
    const char* log = syslogText();
    CHECK(strstr(log, "SetSitorBAudioDisplayBuf refused") != NULL);
    CHECK(strstr(log, "DecodeSitorBAudio refused: sample rate 0") != NULL);
    CHECK(strstr(log, "CreateSitorBBackgroundThread refused") != NULL);
    CHECK(syslogText()[0] == '\0');

    /* Good tuning and gain calls. */
    ACCEPTED(vz.SetSitorBCenterFrequency(0, 0, 30, 8, 2030.0));
    ACCEPTED(vz.SetSitorBCenterFrequency(1, 1, -5, 99, 430.0)); /* limits are clamped, not refused */
    ACCEPTED(vz.SetInputGain(7, 0.37));
    ACCEPTED(vz.SetSitorBAGCOffset(3, -60.0));
}

static void testAfterThreadStart(void) {
    uint8_t block[1024] = {0};
    uint8_t total[VZ_STATUS_BYTES], position[VZ_STATUS_BYTES], status[VZ_STATUS_BYTES], tone[VZ_TONE_DATA_BYTES];
    char text[16];

    ACCEPTED(vz.CreateSitorBBackgroundThread(block, 3, 0));
    ACCEPTED(vz.CreateSitorBBackgroundThread(block, 5, 0)); /* harmless second call, keeps 3 */
    REFUSED(vz.GetSitorBStatus(3, total, position, status));
    REFUSED(vz.StopSitorBSoundInput(3));
    ACCEPTED(vz.StopSitorBSoundInput(2));
    CHECK(vz.ReadAcarsDecodeText(text, sizeof text, 2) == 0);

    /* Status and tone fill only their fields: the bytes after them stay as the caller left them. */
    memset(total, 0xAA, sizeof total);
    memset(position, 0xAA, sizeof position);
    memset(status, 0xAA, sizeof status);
    memset(tone, 0xAA, sizeof tone);
    ACCEPTED(vz.GetSitorBStatus(2, total, position, status));
    CHECK(i32At(total) == 0 && i32At(position) == 0);
    CHECK(allBytesAre(total, 4, VZ_STATUS_BYTES, 0xAA) && allBytesAre(position, 4, VZ_STATUS_BYTES, 0xAA));
    CHECK(status[VZ_STATUS_LOCKED] <= 1 && status[VZ_STATUS_GOOD] <= 1 && status[VZ_STATUS_PHASE] <= 1);
    CHECK(status[VZ_STATUS_INPUT] == VZ_INPUT_NONE); /* its input was stopped */
    CHECK(status[VZ_STATUS_SERVER] <= VZ_SERVER_NONE);
    CHECK(status[VZ_STATUS_RECORDING_TEXT] == 0);
    CHECK(allBytesAre(status, VZ_STATUS_RECORDING_TEXT + 1, VZ_STATUS_BYTES, 0xAA));
    ACCEPTED(vz.GetSitorBToneData(2, tone));
    CHECK(allBytesAre(tone, 4 * VZ_TONE_BINS, VZ_TONE_DATA_BYTES, 0xAA));
}

static void testRecordingProgressAndAbort(void) {
    const int64_t rate = 12000, count = 6 * 12000;
    int16_t* silence = calloc((size_t)count, sizeof *silence);
    uint8_t total[VZ_STATUS_BYTES] = {0}, position[VZ_STATUS_BYTES] = {0}, status[VZ_STATUS_BYTES] = {0};

    ACCEPTED(vz.DecodeSitorBAudio(count, silence, rate, 1, 1700000000));
    free(silence); /* the library copied the samples */
    int played = 0;
    for (int i = 0; i < 3000 && !played; ++i) {
        ACCEPTED(vz.GetSitorBStatus(1, total, position, status));
        CHECK(i32At(total) == count);
        played = i32At(position) >= i32At(total);
        if (!played) pause10ms();
    }
    CHECK(played);
    /* The end stays reported until the next recording. */
    ACCEPTED(vz.GetSitorBStatus(1, total, position, status));
    CHECK(i32At(total) == count && i32At(position) == count);
    CHECK(status[VZ_STATUS_RECORDING_TEXT] == 0); /* silence gave no text */
    const char* log = syslogTextUntil("decoder 1: recording finished");
    CHECK(strstr(log, "decoder 1: recording of 72000 samples at 12000 Hz from 2023-11-14 22:13:20 UTC started") != NULL);
    CHECK(strstr(log, "decoder 1: recording finished") != NULL);

    ACCEPTED(vz.AbortSitorBRecordingDecode(1));
    ACCEPTED(vz.GetSitorBStatus(1, total, position, status));
    CHECK(i32At(total) == 0 && i32At(position) == 0);
    CHECK(strstr(syslogText(), "decoder 1: recording playback aborted") != NULL);
}

/* A recording at the highest rate the call can name, starting at the earliest
 * time it can name: it plays out and its rate is reported as handed over. */
static void testExtremeRecording(void) {
    int16_t samples[8] = {100, -100, 100, -100, 100, -100, 100, -100};
    uint8_t total[VZ_STATUS_BYTES] = {0}, position[VZ_STATUS_BYTES] = {0}, status[VZ_STATUS_BYTES] = {0};
    ACCEPTED(vz.DecodeSitorBAudio(8, samples, INT64_MAX, 2, INT64_MIN));
    int played = 0;
    for (int i = 0; i < 500 && !played; ++i) {
        ACCEPTED(vz.GetSitorBStatus(2, total, position, status));
        played = i32At(total) == 8 && i32At(position) == 8;
        if (!played) pause10ms();
    }
    CHECK(played);
    const char* log = syslogTextUntil("decoder 2: recording finished");
    CHECK(strstr(log, "decoder 2: recording of 8 samples at 9223372036854775807 Hz from ? started") != NULL);
    CHECK(strstr(log, "decoder 2: recording finished") != NULL);
}

static void testDevices(void) {
    int64_t count = vz.BuildSoundDeviceList();
    CHECK(count >= 0);
    uint8_t info[VZ_DEVICE_INFO_BYTES];
    char name[VZ_DEVICE_NAME_BYTES];
    uint32_t inputs = 0;
    for (int64_t i = 0; i < count; ++i) {
        memset(info, 0xAA, sizeof info);
        memset(name, 'x', sizeof name);
        ACCEPTED(vz.GetSoundDeviceInfo(i, info, name));
        CHECK(memchr(name, '\0', sizeof name) != NULL);
        CHECK(u32At(info + VZ_INFO_DEVICE_ID) == (uint32_t)i);
        CHECK(u32At(info + VZ_INFO_VARIABLE_GAIN) == 0);
        if (u32At(info + VZ_INFO_INPUT_CHANNELS) > 0) CHECK(u32At(info + VZ_INFO_INPUT_ID) == inputs++);
        else CHECK(u32At(info + VZ_INFO_INPUT_ID) == 0xFFFFFFFFu);
        CHECK(allBytesAre(info, 24, VZ_DEVICE_INFO_BYTES, 0xAA));
    }
    REFUSED(vz.GetSoundDeviceInfo(count, info, name));
    REFUSED(vz.StartSitorBSoundInput(inputs, 0, 0));
    CHECK(strstr(syslogText(), "there is no sound input device") != NULL);
}

int main(int argc, char** argv) {
    if (argc != 2 || !load(argv[1])) return 1;
    syslogBuffer = malloc(VZ_SYSLOG_BYTES);

    CHECK(VZ_STATUS_GOOD == 0 && VZ_STATUS_BAD == 1 && VZ_STATUS_PHASE == 2 && VZ_STATUS_ERRORS == 3 &&
          VZ_STATUS_SECONDS == 4 && VZ_STATUS_LOCKED == 6);
    CHECK(VZ_INFO_INPUT_CHANNELS == 4 && VZ_INFO_OUTPUT_CHANNELS == 8 && VZ_INFO_INPUT_ID == 12 &&
          VZ_INFO_OUTPUT_ID == 16 && VZ_INFO_VARIABLE_GAIN == 20);

    ACCEPTED(vz.QuitSitorBStuff()); /* without a thread: harmless */
    testRefusals();
    testDevices();
    testAfterThreadStart();
    testExtremeRecording();
    testRecordingProgressAndAbort();
    ACCEPTED(vz.QuitSitorBStuff());
    ACCEPTED(vz.QuitSitorBStuff());

    /* After a quit the library starts afresh: all eight decoders are known again. */
    uint8_t status[VZ_STATUS_BYTES], other[VZ_STATUS_BYTES], third[VZ_STATUS_BYTES];
    ACCEPTED(vz.GetSitorBStatus(7, status, other, third));
    ACCEPTED(vz.QuitSitorBStuff());

    free(syslogBuffer);
    if (failures) fprintf(stderr, "%d checks failed\n", failures);
    return failures ? 1 : 0;
}
