// The A/B manifest as the server sends it, read as the client reads a download, then kept and read back as
// the stored form is, and poured into the kit's A/B records; and the same text read as a stored manifest. A
// text that is no manifest throws engine::JsonError, which the client counts as a corrupt answer and falls
// back on the stored or default manifest; what the client itself writes must always read back.

#include <nlohmann/json.hpp>
#include <typeindex>

#include "framework/contracts/ab_test_data.h"
#include "fuzz/fuzz_engine.h"
#include "sdk/ab_tests/ab_test_manifest.h"

namespace {

using namespace sdk::ab_tests;

class ReadingClient final : public ApiClient {
public:
    using ApiClient::ReadDownloadedManifest;

protected:
    engine::Task<Download> DownloadManifestAsync(std::string, engine::CancellationToken) override {
        co_return Download{};
    }
};

framework::AbTestsData Records() {
    framework::AbTestsData records;
    records.Add(typeid(framework::SamplingAbTestData), std::make_shared<framework::SamplingAbTestData>());
    records.Add(typeid(framework::ModulesSamplingAbTestData),
                std::make_shared<framework::ModulesSamplingAbTestData>());
    records.Add(typeid(framework::RemoteAvailabilityAbTestData),
                std::make_shared<framework::RemoteAvailabilityAbTestData>());
    records.Add(typeid(framework::AbTestPopupData), std::make_shared<framework::AbTestPopupData>());
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Begin(data, size));
    // The same text as the stored form, which the client reads at every start before asking the server.
    try {
        AbTestManifest::FromJson(engine::ParseJson(text)).PopulateTestsData(Records());
    } catch (const engine::JsonError&) {
    }

    ReadingClient client;
    std::optional<AbTestManifest> manifest;
    try {
        manifest = client.ReadDownloadedManifest(text);
    } catch (const engine::JsonError&) {
        return 0;
    }
    if (manifest) {
        const std::string stored = engine::PrintJson(manifest->ToJson());
        const AbTestManifest restored = AbTestManifest::FromJson(engine::ParseJson(stored));
        restored.PopulateTestsData(Records());
        restored.RemoteConfigAlias();
    }
    if (client.RemoteManifestModel()) {
        // The model is kept as text too, for the answers that say nothing changed.
        const std::string kept = engine::PrintJson(ManifestModelJson(*client.RemoteManifestModel()));
        ReadManifestModel(engine::ParseJson(kept));
    }
    return 0;
}
