#include "player/playback/gst/bus_bridge.h"
#include "player/playback/gst/gstreamer_setup.h"

#include <QTest>

#include <gtest/gtest.h>

namespace orvo::gst {
namespace {

// Every message posted on the bus is freed once the bridge is done with it: carried and
// handled, carried but of an old generation, or not carried at all. A message kept alive keeps
// the element that posted it, so a leak here would keep every clip's decoders in memory.
TEST(BusBridge, FreesEveryMessageItCarriesSkipsOrDrops) {
    QString error;
    ASSERT_TRUE(ensureStarted(&error)) << error.toStdString();
    GstElement* pipeline = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new("bridge-test")));
    GstBus* bus = gst_element_get_bus(pipeline);
    int handled = 0;
    int freed = 0;
    const auto post = [&](GstMessage* message) {
        gst_mini_object_weak_ref(
            GST_MINI_OBJECT(message),
            [](gpointer count, GstMiniObject*) { ++*static_cast<int*>(count); }, &freed);
        gst_bus_post(bus, message);
    };
    {
        BusBridge bridge(pipeline, GST_MESSAGE_EOS, [&](GstMessage* message, int) {
            EXPECT_EQ(GST_MESSAGE_TYPE(message), GST_MESSAGE_EOS);
            ++handled;
        });
        for (int i = 0; i < 5; ++i) {
            post(gst_message_new_eos(GST_OBJECT(pipeline)));  // an old generation's
        }
        bridge.beginGeneration();
        for (int i = 0; i < 5; ++i) {
            post(gst_message_new_eos(GST_OBJECT(pipeline)));
            post(gst_message_new_latency(GST_OBJECT(pipeline)));  // not carried
        }
        EXPECT_EQ(freed, 5) << "messages that are not carried are freed where they are posted";
        EXPECT_TRUE(QTest::qWaitFor([&] { return freed == 15; }, 2000));
        EXPECT_EQ(handled, 5);
        post(gst_message_new_eos(GST_OBJECT(pipeline)));  // still on its way at the end
    }
    EXPECT_EQ(freed, 16);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
}

}  // namespace
}  // namespace orvo::gst
