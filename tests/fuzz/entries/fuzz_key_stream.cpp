#include <filesystem>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/keys.h"
#include "support/scripted_console.h"
#include "fuzz/entries/fuzz_entries.h"
#include "shell/program.h"
#include "support/temp_dir.h"

namespace dovudir::test {

namespace {
constexpr char kEscapePause = '\xFE';
constexpr char kPastePause = '\xFF';
}  // namespace

std::vector<Key> decodedKeys(std::string_view bytes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    auto collect = [&] {
        while (auto key = decoder.nextKey()) keys.push_back(*key);
    };
    for (char byte : bytes) {
        if (byte == kEscapePause) decoder.elapse(KeyDecoder::kEscapeWaitMs);
        else if (byte == kPastePause) decoder.elapse(KeyDecoder::kPasteWaitMs);
        else decoder.feed(std::string_view(&byte, 1));
        collect();
    }
    // The terminal falls silent: whatever is unfinished ends.
    for (int i = 0; i < 3 && decoder.unfinished(); ++i) decoder.elapse(KeyDecoder::kPasteWaitMs);
    collect();
    if (decoder.unfinished()) failFuzzCheck("the decoder still waits after a long silence", bytes);
    return keys;
}

void fuzzKeyDecoder(std::string_view bytes) {
    for (Key key : decodedKeys(bytes)) {
        // An ordinary key is a character other than 0, an extended key a scan code other than 0.
        if (key.code == 0) failFuzzCheck(key.isCharacter() ? "character 0 as a key" : "scan code 0 as a key", bytes);
    }
}

namespace {

// A search or a viewer's load reads through a value's whole block, which the sanitizers make slow; past a
// few of them an input gains time, not paths. Further Return and Alt-S keys are left out.
std::vector<Key> withFewSearches(std::vector<Key> decoded) {
    constexpr int kMaxEach = 4;
    int returns = 0, viewers = 0;
    std::erase_if(decoded, [&](Key key) {
        if (key == keys::enter) return ++returns > kMaxEach;
        if (key == keys::altS) return ++viewers > kMaxEach;
        return false;
    });
    return decoded;
}

}  // namespace

void fuzzKeyStream(std::string_view bytes) {
    static const TempDir dir;
    static const bool copied = std::filesystem::copy_file(DOVUDIR_BUILD_DIR "/demo/RMO-304.DAT", dir / "RMO-304.DAT",
                                                          std::filesystem::copy_options::overwrite_existing);
    (void)copied;
    // Every run starts as the first start does; the viewer's restart then reads what it saved.
    std::filesystem::remove(dir / "RMO-304.CFG");
    ScriptedConsole console(withFewSearches(decodedKeys(bytes)));
    try {
        runDovudir(console, dir.path());
    } catch (const ScriptEnded&) {
    }
}

}  // namespace dovudir::test
