#pragma once

#include <string>

#include "sdk/ab_tests/ab_test_manifest.h"

namespace sdk::ab_tests {

// Fetches the manifest from "<endpoint>/<platform>/<project>.json", or from the server's test folder when the
// developer menu asks for it, with the last entity tag, so that an unchanged manifest answers 304. An empty
// endpoint means there is no server: the download then fails at once like an unreachable one.
class WebApiClient final : public ApiClient {
public:
    WebApiClient(std::string endpoint, std::string projectName)
        : endpoint(std::move(endpoint)), projectName(std::move(projectName)) {}

    std::string ManifestAddress() const;

protected:
    engine::Task<Download> DownloadManifestAsync(std::string eTag, engine::CancellationToken token) override;

private:
    std::string endpoint;
    std::string projectName;
};

}  // namespace sdk::ab_tests
