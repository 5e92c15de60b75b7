// The privacy server's answers: the player's status, the registration's id and the terms token, each read as
// the privacy manager reads it. An unreadable status changes nothing; an unreadable registration answer
// throws engine::JsonError, which the manager logs; whatever id or token comes back is escaped before it goes
// into an address.

#include "fuzz/fuzz_engine.h"
#include "platform/http/http_client.h"
#include "sdk/privacy/privacy_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Begin(data, size);
    sdk::privacy::ReadUserStatusAnswer(text);
    try {
        if (const std::optional<std::string> id = sdk::privacy::ReadRegistrationAnswer(text)) {
            platform::http::EscapeUrlComponent(*id);
        }
    } catch (const engine::JsonError&) {
    }
    platform::http::EscapeUrlComponent(text);
    return 0;
}
