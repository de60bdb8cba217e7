/*
 * Keeps zero-filled byte blocks in gBlocks, keyed by the address of their GlobalBlock record. That
 * address is the handle, so it stays the same when GlobalReAlloc moves the bytes, while GlobalLock
 * gives out the address of the bytes. gBlocksMutex covers the map and the records, not what
 * callers do through a locked pointer.
 */
#include "platform/system/global_memory.h"

#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/system/last_error.h"

namespace {

struct GlobalBlock {
    std::vector<unsigned char> bytes;
    int lockCount = 0;
};

std::mutex gBlocksMutex;
std::unordered_map<HGLOBAL, std::unique_ptr<GlobalBlock>> gBlocks;

// The caller must hold gBlocksMutex and must not use the result after releasing it.
GlobalBlock* FindBlock(HGLOBAL handle)
{
    auto it = gBlocks.find(handle);
    if (it == gBlocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

} // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, std::size_t bytes)
{
    auto block = std::make_unique<GlobalBlock>();
    try {
        block->bytes.assign(bytes == 0 ? 1 : bytes, 0); // a zero-sized block still has an address
        block->bytes.resize(bytes);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto handle = reinterpret_cast<HGLOBAL>(block.get());
    std::lock_guard lock(gBlocksMutex);
    gBlocks.emplace(handle, std::move(block));
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, std::size_t bytes, UINT /*flags*/)
{
    std::lock_guard lock(gBlocksMutex);
    GlobalBlock* block = FindBlock(handle);
    if (block == nullptr) return nullptr;
    try {
        // May move the bytes whatever the lock count, so a pointer from an earlier GlobalLock has
        // to be fetched again.
        block->bytes.resize(bytes, 0);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return handle;
}

void* GlobalLock(HGLOBAL handle)
{
    std::lock_guard lock(gBlocksMutex);
    GlobalBlock* block = FindBlock(handle);
    if (block == nullptr) return nullptr;
    ++block->lockCount;
    // An empty block gives its record's address as a non-null mark; nothing may be written there.
    return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    std::lock_guard lock(gBlocksMutex);
    GlobalBlock* block = FindBlock(handle);
    if (block == nullptr || block->lockCount == 0) return FALSE;
    --block->lockCount;
    // From a count of 2 the first unlock returns TRUE. The last returns FALSE with ERROR_SUCCESS,
    // which tells it apart from a bad handle.
    if (block->lockCount == 0) SetLastError(ERROR_SUCCESS);
    return block->lockCount > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL handle)
{
    std::lock_guard lock(gBlocksMutex);
    GlobalBlock* block = FindBlock(handle);
    return block == nullptr ? 0 : block->bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    std::lock_guard lock(gBlocksMutex);
    // Releases the block even while its lock count is above 0.
    if (gBlocks.erase(handle) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    return nullptr;
}
