// One copy of the game per profile: a lock on PROFILE.lock beside the profile file, held for as
// long as the profile is open. The system drops it when the process ends, killed or not.
#pragma once

#include <string>

namespace dig {

class ProfileLock {
  public:
    enum class Result {
        Taken,          // this process holds the profile
        HeldElsewhere,  // another process holds it (another copy of the game)
        NoLock,         // no lock file can be made here (a folder that cannot be written): the
                        // profile's own checks say what is wrong
    };
    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Tries for up to WAIT_SECONDS while another process holds it.
    Result take(const std::string& profilePath, double waitSeconds);
    void release();

  private:
    int fd_ = -1;
};

}  // namespace dig
