#pragma once

#include <QByteArray>
#include <QString>

typedef struct _GstElement GstElement;

namespace orvo::gst {

// Sets the process environment the engine relies on, unless the user has set it: ID3 text that
// is not Unicode is read as code page 932 (Shift-JIS), the encoding of tags written on Japanese
// Windows. Cheap; must run before GStreamer starts.
void prepareEnvironment();

// Starts GStreamer once per process (after prepareEnvironment()). Returns false, with the reason
// in `error`, when it cannot start.
bool ensureStarted(QString* error);

// The General MIDI sound font installed by the distribution (Debian's default-GM alternative,
// else FluidR3), or an empty string when none is installed.
QByteArray generalMidiSoundFont();

// The sink described by the environment variable `variable` (a pipeline description such as
// "fakesink sync=true", parsed into a bin with a ghost sink pad and used as given), or nullptr
// when the variable is unset or empty. A description that does not parse is reported on
// standard error and also gives nullptr. The caller owns the returned reference.
GstElement* sinkFromEnvironment(const char* variable);

// The element's factory name ("fakesink"), empty when unknown.
QByteArray factoryName(GstElement* element);

// Whether the clip playbin plays has a video stream.
bool hasVideo(GstElement* playbin);

}  // namespace orvo::gst
