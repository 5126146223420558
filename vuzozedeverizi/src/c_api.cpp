#include "vuzozedeverizi.h"

extern "C" {
int64_t BuildSoundDeviceList(void) { return 0; }
int64_t GetSoundDeviceInfo(int64_t, void*, char*) { return -1; }
int64_t StopSitorBSoundInput(int64_t) { return -1; }
int64_t StartSitorBSoundInput(int64_t, int64_t, int64_t) { return -1; }
int64_t SetInputGain(int64_t, double) { return -1; }
int64_t SetSitorBAudioDisplayBuf(uint8_t*, int32_t) { return -1; }
int64_t CreateSitorBBackgroundThread(void*, int64_t, int64_t) { return -1; }
int64_t QuitSitorBStuff(void) { return 0; }
int64_t GetAcarsInputVolume(int64_t) { return -1; }
int64_t ReadAcarsDecodeText(char*, int64_t, int64_t) { return -1; }
int64_t GetSitorBStatus(int64_t, void*, void*, void*) { return -1; }
int64_t GetSitorBToneData(int64_t, void*) { return -1; }
int64_t SetSitorBAGCOffset(int64_t, double) { return -1; }
int64_t SetSitorBCenterFrequency(int64_t, int64_t, int64_t, int64_t, double) { return -1; }
int64_t DecodeSitorBAudio(int64_t, const int16_t*, int64_t, int64_t, int64_t) { return -1; }
int64_t AbortSitorBRecordingDecode(int64_t) { return -1; }
int64_t get_syslog_text(char* buffer) { if (buffer) buffer[0] = 0; return 0; }
}
