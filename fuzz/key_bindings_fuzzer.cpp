// The key bindings file (key.ini): loaded, shown in the dialog's rows, asked for the command of
// every key code, and written back unchanged.
#include "fuzz_support.h"
#include "player/shell/key_bindings.h"
#include "player/shell/key_capture.h"

using namespace orvo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv);
    return 0;
}

// Each input is written to the same scratch path under kKeyBindingsFile, so every run replaces the
// previous run's file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::writeScratchFile(kKeyBindingsFile, bytes);
    KeyBindings keys;
    const KeyBindingsLoad load = keys.load(path);
    fuzz::require(keys.entries() == fuzz::linesOf(bytes), "the bindings are not the file's lines");
    // The load result must be Loaded exactly when there are at least kMinKeyBindingLines entries,
    // and must be something else when there are fewer.
    fuzz::require(
        (load == KeyBindingsLoad::Loaded) == (keys.entries().size() >= kMinKeyBindingLines),
        "the first-run decision does not follow the line count");

    // Slots -1 and kKeySlotCount lie just outside the rows, so row() is also called out of range.
    // Only in-range slots that have an entry are compared with that entry.
    for (int slot = -1; slot <= kKeySlotCount; ++slot) {
        const KeyRow row = keys.row(slot);
        const bool hasEntry = slot >= 0 && slot < kKeySlotCount && slot < keys.entries().size();
        fuzz::require(!hasEntry || row.codeText == keys.entries()[slot],
                      "a row does not show its entry");
    }
    // Every typed character code, and the codes an entry names.
    for (int code = 0; code < 0x180; ++code) {
        keys.dispatch(code);
    }
    for (const QString& entry : keys.entries()) {
        bool ok = false;
        // An entry that reads as a whole number after trimming, such as " 65 " giving 65, is
        // dispatched and turned into key text as well. This reaches codes outside 0 to 0x17F.
        const int code = entry.trimmed().toInt(&ok);
        if (ok) {
            keys.dispatch(code);
            keyCharacterText(code);
        }
    }

    // A reloaded copy can only be expected to equal the entries when the lines survive
    // writeTextLines, so the round trip is checked only then.
    if (fuzz::rewritesUnchanged(keys.entries())) {
        // Writing empty bytes creates copy.ini and returns the path that save writes to.
        const QString copy = fuzz::writeScratchFile(QStringLiteral("copy.ini"), {});
        fuzz::require(bool(keys.save(copy)), "the bindings cannot be saved");
        KeyBindings again;
        again.load(copy);
        fuzz::require(again.entries() == keys.entries(), "the bindings do not read back");
    }
    return 0;
}
