/*
 * Builds the manifest's address from the endpoint, the test switch, the store and the project
 * name, and downloads it with the last entity tag. The outcome travels back as a response code, a
 * manifest that is present just for an Ok answer, and the new tag.
 */
#include "sdk/ab_tests/web_api_client.h"

#include <stdexcept>

#include "platform/data_state.h"
#include "platform/http/http_client.h"
#include "platform/http/http_policies.h"
#include "platform/platform_info.h"
#include "sdk/ab_tests/ab_test_service.h"

namespace sdk::ab_tests {
namespace {

std::string PlatformWord() {
    switch (platform::PlatformInfo::GetAndroidTarget()) {
        case platform::AndroidTarget::GooglePlay:
            return "android";
        case platform::AndroidTarget::Amazon:
            return "amazon";
        case platform::AndroidTarget::Huawei:
            return "huawei";
        default:
            throw std::logic_error("The store target has no A/B manifests");
    }
}

}  // namespace

std::string WebApiClient::ManifestAddress() const {
    std::string base = endpoint;
    // Trailing slashes go first so that the joined address has no double one. With endpoint
    // "host/" and project "my_game", Google Play gives "host/android/my_game.json", or
    // "host/test/android/my_game.json" with the switch on.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    // The service that asks is not bound in the container until its start is over, so the developer menu's
    // switch is read where the service keeps it.
    const bool isTest =
        platform::DataStateService::Instance().Get<bool>(AbTestService::TestUrlToggleKey, false);
    return base + (isTest ? "/test/" : "/") + PlatformWord() + "/" + projectName + ".json";
}

engine::Task<ApiClient::Download> WebApiClient::DownloadManifestAsync(std::string eTag,
                                                                      engine::CancellationToken token) {
    // Returns before ManifestAddress is called, so a build without a server does not reach the
    // exception that PlatformWord throws for other store targets.
    if (endpoint.empty()) {
        co_return Download{0, std::nullopt, ""};
    }
    const std::string address = ManifestAddress();
    const auto client = platform::http::EngineHttpClient::Create(address);
    const auto request = client->Get(address);
    request->IfNonMatch(eTag);
    auto repeater =
        std::make_shared<platform::http::UniformRepeater<platform::http::HttpGetResponse>>(request);
    repeater->SetDelay(1000).SetMaxAttempts(2);
    const platform::http::HttpGetResponse response = co_await repeater->SendAsync(token);
    // The code is passed on for failures and unchanged manifests too, so the caller can tell them
    // apart although both come without a manifest. A missing tag becomes empty text.
    Download download{response.responseCode, std::nullopt, response.ETag().value_or("")};
    if (response.responseCode == platform::http::HttpResponseCode::Ok) {
        download.manifest = ReadDownloadedManifest(response.body);
    }
    co_return download;
}

}  // namespace sdk::ab_tests
