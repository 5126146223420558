/* vuzozedeverizi: sound capture and SITOR-B (NAVTEX) decoding for up to eight decoders.
 *
 * Integers are 64-bit unless marked otherwise; frequencies, gains and offsets are
 * doubles. Multi-byte fields of the records below are little-endian.
 * A decoder is the 0-based decoder number. Every buffer passed in is used only
 * during the call, except the display buffer of SetSitorBAudioDisplayBuf, which
 * the library keeps and writes from its own thread until QuitSitorBStuff
 * (without a lock: a reader may see columns of two successive updates).
 * Every function may be called from any thread.
 * Calls with a decoder outside 0 .. n-1, a null pointer, a sample rate of 0 or
 * a negative count return a negative value and add a line to the diagnostic text.
 * Before CreateSitorBBackgroundThread, n is VZ_MAX_DECODERS.
 */
#ifndef VUZOZEDEVERIZI_H
#define VUZOZEDEVERIZI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VZ_EXPORT __attribute__((visibility("default")))

#define VZ_MAX_DECODERS 8
#define VZ_DEVICE_INFO_BYTES 1024    /* SoundDeviceInfoBlock */
#define VZ_DEVICE_NAME_BYTES 1024    /* NUL-terminated device name */
#define VZ_DISPLAY_BUFFER_BYTES 50000 /* SitorBDisplayBuffer; bytes 0..999 are written */
#define VZ_DISPLAY_COLUMNS 1000
#define VZ_STATUS_BYTES 32           /* SitorBStatusBlock, total and position buffers */
#define VZ_TONE_DATA_BYTES 1400      /* SitorBToneData; bytes 0..999 are written */
#define VZ_TONE_BINS 250             /* bin b stands for b * VZ_TONE_BIN_HZ */
#define VZ_TONE_BIN_HZ 10.0          /* the width of a tone data bin */
#define VZ_SYSLOG_BYTES 1100000      /* size of the get_syslog_text buffer */
#define VZ_CENTRE_OFFSET_HZ 30.0     /* SetSitorBCenterFrequency receives centre + 30 Hz */
#define VZ_MAX_CENTRE_HZ 24000.0     /* SetSitorBCenterFrequency's centre lies above 0 and below this */

/* SoundDeviceInfoBlock: unsigned 32-bit fields at these byte offsets. */
#define VZ_INFO_DEVICE_ID 0
#define VZ_INFO_INPUT_CHANNELS 4
#define VZ_INFO_OUTPUT_CHANNELS 8
#define VZ_INFO_INPUT_ID 12
#define VZ_INFO_OUTPUT_ID 16
#define VZ_INFO_VARIABLE_GAIN 20

/* SitorBStatusBlock byte offsets. */
#define VZ_STATUS_GOOD 0    /* uint8: last character decoded cleanly */
#define VZ_STATUS_BAD 1     /* uint8: last character failed */
#define VZ_STATUS_PHASE 2   /* uint8: phasing signals being received */
#define VZ_STATUS_ERRORS 3  /* uint8: errors among recent characters, compared with re-lock max noise */
#define VZ_STATUS_SECONDS 4 /* uint16: seconds since the error value was last <= max noise */
#define VZ_STATUS_LOCKED 6  /* uint8: locked */
#define VZ_STATUS_INPUT 7   /* uint8: the live input's state, one of VZ_INPUT_... */
#define VZ_STATUS_DEVICES 8 /* uint16: changes whenever the library's device list changes (see BuildSoundDeviceList) */
#define VZ_STATUS_SERVER 10 /* uint8: whether a sound server answers, one of VZ_SERVER_... */
#define VZ_STATUS_RECORDING_TEXT 11 /* uint8: the recording handed over last has given text other than
                                       blanks and line ends (0 again at the next hand-over or an abort);
                                       the live text that goes on beside it does not count */

/* States of a decoder's live input (status block byte VZ_STATUS_INPUT), as
 * last seen by get_syslog_text, whose lines tell the same events. */
#define VZ_INPUT_NONE 0     /* no live input started */
#define VZ_INPUT_RUNNING 1  /* started and delivering */
#define VZ_INPUT_SILENT 2   /* delivered nothing for two seconds, or not yet after coming back */
#define VZ_INPUT_STOPPED 3  /* its stream ended, or it could not be started; a server source is
                               opened again once it is back */

/* The sound server as the library follows it (status block byte VZ_STATUS_SERVER). */
#define VZ_SERVER_UNKNOWN 0 /* not looked for yet: no device list was built */
#define VZ_SERVER_ANSWERS 1
#define VZ_SERVER_NONE 2    /* none runs, or it does not answer */

/* Enumerates the sound devices: PortAudio's (ALSA, JACK), then every source of
 * the sound server (PulseAudio or PipeWire), monitors of sinks included, named
 * by its description; with no server running, PortAudio's alone. Returns how
 * many there are (input and output); GetSoundDeviceInfo and
 * StartSitorBSoundInput use this list until the next call. The first call
 * lists both sound systems and returns within about 2.5 s: the devices of a
 * sound system that has not listed them by then are left out, with a
 * diagnostic line saying so. From then on the library follows the sound
 * server by itself (a server that starts or comes back, sources that come and
 * go) and the status block's VZ_STATUS_DEVICES changes with its list; a later
 * call returns at once with the list as last seen, and has PortAudio list its
 * devices again meanwhile (a change shows as above). A device that a
 * decoder's input uses, or tries again, stays listed while it does. */
VZ_EXPORT int64_t BuildSoundDeviceList(void);

/* Fills the info block and the NUL-terminated name (at most 1,023 bytes, cut
 * between characters) of device `index` of the last enumeration. Device id is
 * the index; input id is the device's position among the devices with inputs
 * (the device number of StartSitorBSoundInput), output id the same among
 * devices with outputs, 0xFFFFFFFF when it has none; the variable-gain flag is
 * always 0. Bytes past the fields are left alone. Returns 0, or negative for an
 * unknown index. */
VZ_EXPORT int64_t GetSoundDeviceInfo(int64_t index, void *infoBlock, char *nameBuffer);

/* Stops the decoder's live input (nothing to stop is fine). Returns 0, or negative. */
VZ_EXPORT int64_t StopSitorBSoundInput(int64_t decoder);

/* Starts live input for the decoder from the device-th input-capable device
 * (enumeration order), channel 0 = left, 1 = right, replacing its previous
 * input; the samples of the previous input not yet decoded are dropped.
 * Decoders on one device share its stream. Channel 1 of a mono device
 * falls back to its only channel, with a diagnostic line. A device that cannot
 * be opened, or whose sound system does not answer in time (a sound-server
 * source: 0.3 s; another device: about 1 s), returns negative and is named in
 * the diagnostic text; one that stops delivering audio is reported there too.
 * A sound-server source that could not be started, or whose stream ended, is
 * opened again every few seconds until it is back (its input state is
 * VZ_INPUT_STOPPED meanwhile), until the decoder's input is stopped or
 * started anew. No call of the library waits longer than about 1 s on a sound
 * system (the first BuildSoundDeviceList: 2.5 s). Returns 0, or negative. */
VZ_EXPORT int64_t StartSitorBSoundInput(int64_t device, int64_t decoder, int64_t channel);

/* Sets the live input gain, 0.0 .. 1.0, of the decoder (the first argument is
 * the decoder number). Returns 0, or negative for a gain outside the range. */
VZ_EXPORT int64_t SetInputGain(int64_t decoder, double gain);

/* Registers the decoder's display buffer (VZ_DISPLAY_BUFFER_BYTES), which the
 * library keeps and writes. Returns 0, or negative. */
VZ_EXPORT int64_t SetSitorBAudioDisplayBuf(uint8_t *buffer, int32_t decoder);

/* Starts the library's worker threads for numberDecoders decoders (1..8); an
 * input started before this call is decoded from now on, inputs of decoders
 * numberDecoders and up are stopped. The block (not null) is not used after the
 * call; reserved must be 0. A second call changes nothing and returns 0. */
VZ_EXPORT int64_t CreateSitorBBackgroundThread(void *startBlock, int64_t numberDecoders, int64_t reserved);

/* Stops capture, joins every thread and releases everything, the display
 * buffers included. Harmless twice or without threads; a later call starts
 * the library afresh. Returns 0. */
VZ_EXPORT int64_t QuitSitorBStuff(void);

/* The decoder's recent input level after gain, 0 .. 32767 (the peak of the
 * last samples decoded; 0 after half a second without input), or negative. */
VZ_EXPORT int64_t GetAcarsInputVolume(int64_t decoder);

/* Copies at most `maximum` bytes of newly decoded UTF-8 text to the start of
 * the buffer, never splitting a character (a character longer than `maximum`
 * waits for a larger call); returns the byte count (0 when nothing is new) or
 * negative. No terminator is written. */
VZ_EXPORT int64_t ReadAcarsDecodeText(char *buffer, int64_t maximum, int64_t decoder);

/* Fills the 32-byte total and position buffers (int32 at offset 0, in samples
 * of the recording handed over: total > 0 from the hand-over, position > 0 once
 * playing, position = total once played out, until the next recording; both 0
 * without a recording or after an abort) and the status block (bytes 0..11).
 * Returns 0, or negative for a decoder the library does not know. */
VZ_EXPORT int64_t GetSitorBStatus(int64_t decoder, void *total, void *position, void *status);

/* Fills VZ_TONE_BINS uint32 magnitudes of the decoder's input spectrum, in
 * bins of VZ_TONE_BIN_HZ from 0 Hz (bytes 0..999). Returns 0, or negative.
 * After a recording has played out, status, tone data and display keep its
 * last values until live input is decoded again. */
VZ_EXPORT int64_t GetSitorBToneData(int64_t decoder, void *toneData);

/* Sets the decoder's AFC offset in Hz; it shifts both tones. Returns 0, or
 * negative for a value that is not a finite number. */
VZ_EXPORT int64_t SetSitorBAGCOffset(int64_t decoder, double offsetHz);

/* Sets the tuning of all decoders. frequencyHz is the audio centre + 30 Hz
 * (VZ_CENTRE_OFFSET_HZ); the centre must lie between 0 and VZ_MAX_CENTRE_HZ.
 * relockWaitSeconds (below 0 taken as 0) and relockMaxNoise (taken into
 * 0..15) drop lock when the error value has not been at or below
 * relockMaxNoise for longer than the wait. invert and unshiftOnSpace: 0 off,
 * else on. Returns 0, or negative. */
VZ_EXPORT int64_t SetSitorBCenterFrequency(int64_t invert, int64_t unshiftOnSpace,
                                           int64_t relockWaitSeconds, int64_t relockMaxNoise,
                                           double frequencyHz);

/* Copies sampleCount (0 .. INT32_MAX) 16-bit mono samples at sampleRate
 * (8,000 Hz or more; above 48,000 Hz reduced by a whole factor to 48,000 Hz or
 * less) and returns at once; the decoder's worker decodes them
 * as fast as it can on a decoder of their own, while its live input goes on
 * being decoded beside them. Both texts come through ReadAcarsDecodeText in
 * whole lines: the recording's text follows the live line under way once that
 * line ends (or, when the live text has been quiet for 10 s or the recording
 * has waited 2 minutes, once a line end is added to it), and the live text
 * decoded meanwhile follows the recording's, whose last line is ended. The
 * position reaches the total once all of the recording's text is there.
 * Meanwhile the status block, tone data, display and level are the
 * recording's. A recording handed over while another plays replaces it.
 * startTime is the first sample's time in Unix seconds (UTC), shown in the
 * diagnostic text. Returns 0, or negative. */
VZ_EXPORT int64_t DecodeSitorBAudio(int64_t sampleCount, const int16_t *samples, int64_t sampleRate,
                                    int64_t decoder, int64_t startTime);

/* Stops the decoder's recording playback at once and discards the rest: no
 * text of it appears after this call but the end of its last line. Returns 0,
 * or negative. */
VZ_EXPORT int64_t AbortSitorBRecordingDecode(int64_t decoder);

/* Copies the diagnostic text gathered since the last call (device errors,
 * lock changes, recording start and end, refused calls, the messages of ALSA
 * and JACK), NUL-terminated, never more than VZ_SYSLOG_BYTES with the NUL;
 * what does not fit waits for the next call. One line per entry, starting
 * with the UTC time. An input whose stream ends, that delivers nothing for two
 * seconds, or that delivers again afterwards is told once per event, in a line
 * ending "sound input device 'NAME' stopped", "... delivers no audio" or
 * "... delivers audio again", NAME being the device's name in the list, and
 * audio lost on the way ("... lost N samples on the way from the server",
 * "... overflowed N times, losing audio", "... dropped N samples: more came
 * at once than can wait to be decoded", "decoder D: N input samples
 * dropped"). Each call also looks for such events, and the status block
 * (VZ_STATUS_INPUT) of every decoder on the device follows them. Returns its
 * length in bytes without the NUL, or negative. */
VZ_EXPORT int64_t get_syslog_text(char *buffer);

#ifdef __cplusplus
}
#endif

#endif
