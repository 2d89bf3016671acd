// A folder whose entries cannot be added or removed while it lives, as on a share the
// user may only read: for the tests of what a failed delete or save says. Root passes
// folder permissions by its override, so that is set aside meanwhile too.
#pragma once

#include <filesystem>
#include <string>

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace corvella::fake {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
        namespace fs = std::filesystem;
        saved_ = fs::status(folder_).permissions();
        fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
#if defined(__linux__)
        if (::geteuid() == 0 && capget(data_)) {
            __user_cap_data_struct lowered[2] = {data_[0], data_[1]};
            lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            lowered_ = capset(lowered);
        }
#endif
    }
    ~ReadOnlyFolder() {
#if defined(__linux__)
        if (lowered_) capset(data_);
#endif
        std::filesystem::permissions(folder_, saved_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
#if defined(__linux__)
    static bool capget(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool capset(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }
    __user_cap_data_struct data_[2]{};
    bool lowered_ = false;
#endif
    std::string folder_;
    std::filesystem::perms saved_{};
};

}  // namespace corvella::fake
