/*
 * Process-wide GStreamer helpers: the environment set before the library starts, a single start
 * whose outcome every later call reuses, the lookup of an installed General MIDI sound font, a
 * sink built from an environment variable, and two small queries on elements.
 */
#include "player/playback/gst/gstreamer_setup.h"

#include <QFileInfo>
#include <QtGlobal>

#include <gst/gst.h>

#include <mutex>

namespace orvo::gst {

namespace {
constexpr char kId3EncodingVariable[] = "GST_ID3_TAG_ENCODING";
// glibc iconv's name for Microsoft's Shift-JIS variant.
constexpr char kId3Encoding[] = "CP932";
}  // namespace

void prepareEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        // An unset variable and an empty one both count as not set here, so any non-empty value
        // the user chose is kept.
        if (qEnvironmentVariableIsEmpty(kId3EncodingVariable)) {
            qputenv(kId3EncodingVariable, kId3Encoding);
        }
    });
}

bool ensureStarted(QString* error) {
    static std::once_flag once;
    static bool started = false;
    static QString failure;
    // The outcome is worked out once: a failed start is not retried, and every later call gets the
    // same stored reason.
    std::call_once(once, [] {
        // Runs first so that the ID3 encoding variable is already in place when GStreamer starts.
        prepareEnvironment();
        GError* gerror = nullptr;
        // No command line is passed, so GStreamer's own command-line options are not parsed.
        started = gst_init_check(nullptr, nullptr, &gerror);
        if (!started) {
            failure = gerror ? QString::fromUtf8(gerror->message)
                             : QStringLiteral("GStreamer could not be started");
            g_clear_error(&gerror);
        }
    });
    if (!started && error) {
        *error = failure;
    }
    return started;
}

QByteArray generalMidiSoundFont() {
    static const char* const kCandidates[] = {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf3/default-GM.sf3",
    };
    for (const char* candidate : kCandidates) {
        if (QFileInfo(QString::fromLatin1(candidate)).isReadable()) {
            return candidate;
        }
    }
    return {};
}

GstElement* sinkFromEnvironment(const char* variable) {
    // Trimming makes a value of only whitespace count as unset.
    const QByteArray description = qgetenv(variable).trimmed();
    if (description.isEmpty()) {
        return nullptr;
    }
    GError* gerror = nullptr;
    // TRUE ghosts the bin's unlinked pads, which gives the bin the sink pad that the caller links
    // to.
    GstElement* bin = gst_parse_bin_from_description(description.constData(), TRUE, &gerror);
    if (gerror) {
        qWarning("%s=\"%s\" is not a usable sink (%s); using the default", variable,
                 description.constData(), gerror->message);
        g_clear_error(&gerror);
        if (bin) {
            gst_object_unref(bin);
        }
        return nullptr;
    }
    if (bin) {
        // The parsed bin may be floating; ref_sink turns it into a reference the caller owns and
        // must unref.
        gst_object_ref_sink(bin);
    }
    return bin;
}

QByteArray factoryName(GstElement* element) {
    GstElementFactory* factory = element ? gst_element_get_factory(element) : nullptr;
    return factory ? QByteArray(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)))
                   : QByteArray();
}

bool hasVideo(GstElement* playbin) {
    gint videoStreams = 0;
    g_object_get(playbin, "n-video", &videoStreams, nullptr);
    return videoStreams > 0;
}

}  // namespace orvo::gst
