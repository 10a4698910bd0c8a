// An in-memory settings key for native tests and benchmarks: it keeps each value's
// type and bytes and answers reads the way the registry does.
#pragma once
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/settings.h"

namespace vantor::test {

struct StoredValue {
    std::uint32_t type = 0;
    std::vector<unsigned char> bytes;
};

class MemorySettingsStore final : public SettingsStore {
public:
    long Read(const char* name, void* buffer, std::uint32_t size, std::uint32_t* read) override {
        ++reads;
        auto it = values.find(name);
        if (it == values.end())
            return kStoreNotFound;
        const std::vector<unsigned char>& bytes = it->second.bytes;
        if (read)
            *read = static_cast<std::uint32_t>(bytes.size());
        if (bytes.size() > size)
            return kStoreMoreData;
        if (!bytes.empty())
            std::memcpy(buffer, bytes.data(), bytes.size());
        return kStoreOk;
    }
    long Write(const char* name, std::uint32_t type, const void* data, std::uint32_t size) override {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        values[name] = {type, std::vector<unsigned char>(p, p + size)};
        order.push_back(name);
        return kStoreOk;
    }

    void PutDword(const std::string& name, std::uint32_t v) { values[name] = {kTypeDword, Bytes(&v, 4)}; }
    void PutString(const std::string& name, const std::string& s) {
        values[name] = {kTypeString, Bytes(s.data(), s.size())};
    }
    template <typename T> void PutBinary(const std::string& name, const T& v) {
        values[name] = {kTypeBinary, Bytes(&v, sizeof v)};
    }

    std::map<std::string, StoredValue> values;
    std::vector<std::string> order; // names in the order they were written
    int reads = 0;

private:
    static std::vector<unsigned char> Bytes(const void* p, std::size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        return std::vector<unsigned char>(b, b + n);
    }
};

} // namespace vantor::test
