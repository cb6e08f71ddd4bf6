// Any bytes as a command line, arguments separated by NUL bytes: parsed into a run, help or one usage error
// whose message stays short, and every value taken within its range.
#include <vector>

#include "app/options.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = InputText(data, size);
    std::vector<std::string> arguments;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const Options options = ParseOptions(arguments);
    switch (options.action) {
        case Options::Action::UsageError:
            FUZZ_CHECK(!options.error.empty() && options.error.size() <= 400);
            break;
        case Options::Action::Run:
            FUZZ_CHECK(options.fps >= 1 && options.fps <= MAX_FPS);
            FUZZ_CHECK(!options.frames || *options.frames >= 1);
            for (const ControlSetting& setting : options.settings)
                FUZZ_CHECK(!setting.label.empty() && !setting.value.empty());
            break;
        case Options::Action::ShowHelp:
        case Options::Action::ListViews:
            break;
    }
    return 0;
}
