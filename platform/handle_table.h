// A table of platform objects behind 16-bit handle values.
#ifndef HEAPDIAL_PLATFORM_HANDLE_TABLE_H
#define HEAPDIAL_PLATFORM_HANDLE_TABLE_H

#include "win16.h"

#include <map>
#include <memory>
#include <string>

namespace win16 {

// Every table's count of live handles, by the table's name, for the tests.
class HandleTableBase {
public:
    virtual size_t Size() const = 0;

    static std::map<std::string, const HandleTableBase*>& All() {
        static std::map<std::string, const HandleTableBase*> tables;
        return tables;
    }

protected:
    explicit HandleTableBase(const char* name) : name_(name) { All()[name_] = this; }
    ~HandleTableBase() { All().erase(name_); }

private:
    std::string name_;
};

// Values are handed out from `first` upwards and come round again only after
// the whole range is used, so a stale handle almost always finds nothing. 0 is never a handle, and neither
// are 0xFFFE and 0xFFFF, which stand for HWND_NOTOPMOST and HWND_TOPMOST.
template <class Handle, class Object>
class HandleTable : public HandleTableBase {
public:
    explicit HandleTable(const char* name, WORD first = 0x0010) : HandleTableBase(name), next_(first) {}

    Handle Add(std::unique_ptr<Object> object) {
        for (unsigned tries = 0; tries < 0x10000; ++tries) {
            WORD candidate = next_++;
            if (next_ >= 0xFFFE) next_ = 0x0010;
            if (candidate == 0 || candidate >= 0xFFFE || objects_.count(candidate)) continue;
            objects_[candidate] = std::move(object);
            return Handle(candidate);
        }
        return Handle();
    }

    Object* Find(Handle handle) const {
        auto it = objects_.find(static_cast<WORD>(handle));
        return it == objects_.end() ? nullptr : it->second.get();
    }

    bool Remove(Handle handle) { return objects_.erase(static_cast<WORD>(handle)) != 0; }
    size_t Size() const override { return objects_.size(); }
    void Clear() { objects_.clear(); }

    template <class Fn>
    void ForEach(Fn fn) const {
        for (auto& entry : objects_) fn(Handle(entry.first), *entry.second);
    }

private:
    WORD next_;
    std::map<WORD, std::unique_ptr<Object>> objects_;
};

}  // namespace win16

#endif
