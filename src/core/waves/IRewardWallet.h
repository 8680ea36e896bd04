#pragma once

#include <cstdint>

namespace Services::Core {

// Where a level's soft-currency reward goes.
class IRewardWallet {
public:
    virtual ~IRewardWallet() = default;
    virtual void AddSoft(uint64_t amount) = 0;

protected:
    IRewardWallet() = default;
    IRewardWallet(const IRewardWallet&) = default;
    IRewardWallet& operator=(const IRewardWallet&) = default;
};

} // namespace Services::Core
