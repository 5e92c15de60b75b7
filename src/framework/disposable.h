#pragma once

namespace framework {

// Something whose use ends at a moment that its holder chooses, which may be before it is destroyed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace framework
