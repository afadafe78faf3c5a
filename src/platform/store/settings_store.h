// The saved progress: a persistent key-value store of whole numbers (and texts), read and
// written by key. Missing keys read as 0 or the empty text; keys are case-sensitive; reads see
// earlier writes at once. The desktop build keeps it in SQLite in the data directory: the
// writes of a frame are committed together after the frame and are safe from a kill when the
// next frame ends (docs/saved-progress.md); unit tests use the in-memory store.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace dig {

class StoreBackend {
  public:
    virtual ~StoreBackend() = default;
    virtual std::optional<int> readInt(const std::string& key) = 0;
    virtual std::optional<std::string> readText(const std::string& key) = 0;
    virtual void writeInt(const std::string& key, int value) = 0;
    virtual void writeText(const std::string& key, const std::string& value) = 0;
    // The end of a frame: this frame's writes go to the disk (the frame loop calls it).
    virtual void endFrame() {}
    // Everything written so far goes to the disk now, and the call waits for it (the window
    // losing focus, quitting).
    virtual void saveNow() {}
};

class SettingsStore {
  public:
    static int getInt(const std::string& key);                // 0 when missing
    static int getInt(const std::string& key, int fallback);  // fallback when missing
    static void setInt(const std::string& key, int value);
    static std::string getText(const std::string& key);  // "" when missing
    static void setText(const std::string& key, const std::string& value);

    // The end of a frame and saving at once, on the installed backend (see StoreBackend).
    static void endFrame();
    static void saveNow();

    // The backing store (an in-memory one until the app installs the saved profile).
    static void install(std::unique_ptr<StoreBackend> backend);
    static StoreBackend& backend();
};

class MemoryStore : public StoreBackend {
  public:
    MemoryStore();
    ~MemoryStore() override;
    std::optional<int> readInt(const std::string& key) override;
    std::optional<std::string> readText(const std::string& key) override;
    void writeInt(const std::string& key, int value) override;
    void writeText(const std::string& key, const std::string& value) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dig
