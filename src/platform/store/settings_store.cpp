/*
 * Passes the static SettingsStore calls to one process-wide backend, at first an empty
 * MemoryStore, so reads and writes work before install() is called. Installing another backend
 * carries no values over, so whatever was written earlier is no longer readable.
 */
#include "platform/store/settings_store.h"

#include <map>

namespace dig {

// Numbers and texts have separate maps: one key can hold both, and writing one leaves the other.
struct MemoryStore::Impl {
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
};

MemoryStore::MemoryStore() : impl_(std::make_unique<Impl>()) {}
MemoryStore::~MemoryStore() = default;

std::optional<int> MemoryStore::readInt(const std::string& key) {
    auto it = impl_->ints.find(key);
    if (it == impl_->ints.end()) return std::nullopt;
    return it->second;
}
std::optional<std::string> MemoryStore::readText(const std::string& key) {
    auto it = impl_->texts.find(key);
    if (it == impl_->texts.end()) return std::nullopt;
    return it->second;
}
void MemoryStore::writeInt(const std::string& key, int value) {
    impl_->ints[key] = value;
}
void MemoryStore::writeText(const std::string& key, const std::string& value) {
    impl_->texts[key] = value;
}

namespace {
// Built on first use, so even static initialisers can call the store; the reference lets install()
// swap the pointer.
std::unique_ptr<StoreBackend>& current() {
    static std::unique_ptr<StoreBackend> b = std::make_unique<MemoryStore>();
    return b;
}
}  // namespace

int SettingsStore::getInt(const std::string& key) {
    return getInt(key, 0);
}
int SettingsStore::getInt(const std::string& key, int fallback) {
    // Only a missing key gives the fallback: a stored 0 read with fallback 5 stays 0.
    return current()->readInt(key).value_or(fallback);
}
void SettingsStore::setInt(const std::string& key, int value) {
    current()->writeInt(key, value);
}
std::string SettingsStore::getText(const std::string& key) {
    return current()->readText(key).value_or("");
}
void SettingsStore::setText(const std::string& key, const std::string& value) {
    current()->writeText(key, value);
}
void SettingsStore::endFrame() {
    current()->endFrame();
}
void SettingsStore::saveNow() {
    current()->saveNow();
}
void SettingsStore::install(std::unique_ptr<StoreBackend> b) {
    // Null is ignored, since the other calls dereference current() unchecked. The swap destroys
    // the old backend, ending references from backend().
    if (b) current() = std::move(b);
}
StoreBackend& SettingsStore::backend() {
    return *current();
}

}  // namespace dig
