#include "core/task_pool.h"

#include <new>

namespace {

// Every pool in existence, newest first, so a task can find the pool whose
// block holds it. The game has ten; tests make a few more.
CTaskPool* g_firstPool = nullptr;
// The pool found last: objects come in runs of one family.
CTaskPool* g_lastOwner = nullptr;

constexpr int RoundUpToNodeAlignment(int size) {
    constexpr int align = static_cast<int>(alignof(std::max_align_t));
    if (size < static_cast<int>(sizeof(CTaskLink))) size = static_cast<int>(sizeof(CTaskLink));
    return (size + align - 1) / align * align;
}

CTask* AsTask(CTaskLink* link) { return static_cast<CTask*>(link); }
CObject* AsObject(CTaskLink* link) { return static_cast<CObject*>(AsTask(link)); }

}  // namespace

// --- CTask -------------------------------------------------------------------

CTask::CTask() : CTask(nullptr) {}

CTask::CTask(CTaskPool* listPool)
    : pool_(listPool ? listPool : CTaskPool::FindOwner(this)) {
    if (pool_) {
        pool_->LinkAtTail(this);
    } else {
        prev = next = this;
    }
}

CTask::CTask(AtFront) : pool_(CTaskPool::FindOwner(this)) {
    if (pool_) {
        pool_->LinkAtFront(this);
    } else {
        prev = next = this;
    }
}

CTask::~CTask() {
    if (pool_) pool_->Unlink(this);
}

// --- CTaskPool -----------------------------------------------------------------

CTaskPool::CTaskPool(int capacity, int elementSize)
    : capacity_(capacity < 0 ? 0 : capacity),
      elementSize_(RoundUpToNodeAlignment(elementSize)),
      freeCount_(capacity_),
      block_(new std::byte[static_cast<size_t>(capacity_ + 2) * elementSize_]),
      generations_(new uint32_t[static_cast<size_t>(capacity_)]()) {
    live_ = new (NodeAt(0)) CTaskLink;
    live_->prev = live_->next = live_;
    free_ = new (NodeAt(1)) FreeNode{nullptr};
    // Chain the nodes after the free sentinel in block order, circularly.
    FreeNode* last = free_;
    for (int i = 0; i < capacity_; ++i) {
        FreeNode* node = new (NodeAt(2 + i)) FreeNode{nullptr};
        last->next = node;
        last = node;
    }
    last->next = free_;

    nextPool_ = g_firstPool;
    g_firstPool = this;
}

CTaskPool::~CTaskPool() {
    if (g_lastOwner == this) g_lastOwner = nullptr;
    for (CTaskPool** p = &g_firstPool; *p; p = &(*p)->nextPool_) {
        if (*p == this) {
            *p = nextPool_;
            break;
        }
    }
}

CTaskPool* CTaskPool::FindOwner(const void* p) {
    if (g_lastOwner && g_lastOwner->Owns(p)) return g_lastOwner;
    for (CTaskPool* pool = g_firstPool; pool; pool = pool->nextPool_) {
        if (pool->Owns(p)) return g_lastOwner = pool;
    }
    return nullptr;
}

bool CTaskPool::Owns(const void* p) const {
    auto* b = static_cast<const std::byte*>(p);
    return b >= NodeAt(2) && b < NodeAt(2 + capacity_);
}

uint32_t CTaskPool::Generation(const void* p) const {
    if (!Owns(p)) return 0;
    const auto offset = static_cast<const std::byte*>(p) - NodeAt(2);
    return generations_[static_cast<size_t>(offset / elementSize_)];
}

void* CTaskPool::Allocate() {
    if (freeCount_ <= 0) return nullptr;
    FreeNode* node = free_->next;
    free_->next = node->next;
    --freeCount_;
    return node;
}

void CTaskPool::Release(void* node) {
    if (Owns(node)) {
        const auto offset = static_cast<std::byte*>(node) - NodeAt(2);
        ++generations_[static_cast<size_t>(offset / elementSize_)];
    }
    free_->next = new (node) FreeNode{free_->next};
    ++freeCount_;
}

void CTaskPool::LinkAtTail(CTask* task) {
    task->prev = live_->prev;
    task->next = live_;
    live_->prev = task;
    task->prev->next = task;
}

void CTaskPool::LinkAtFront(CTask* task) {
    task->next = live_->next;
    task->prev = live_;
    live_->next = task;
    task->next->prev = task;
    // A walk standing on the sentinel (its first task went during its own
    // update) would step onto the new task next; it is for the next walk.
    if (walkCursor_ == live_) walkCursor_ = task;
}

void CTaskPool::Unlink(CTask* task) {
    if (task == walkCursor_) walkCursor_ = task->prev;
    task->prev->next = task->next;
    task->next->prev = task->prev;
}

void CTaskPool::UpdateAll() {
    for (CTaskLink* node = live_->next; node != live_; node = walkCursor_->next) {
        walkCursor_ = node;
        bool keep = AsObject(node)->Update();
        // When the node was destroyed during its own update the cursor has
        // already moved back to a live predecessor.
        if (walkCursor_ == node && !keep) {
            walkCursor_ = node->prev;
            delete AsTask(node);
        }
    }
    walkCursor_ = nullptr;
}

void CTaskPool::DrawAll(float viewOffset) {
    for (CTaskLink* node = live_->next; node != live_; node = node->next) {
        AsObject(node)->Draw(viewOffset);
    }
}

void CTaskPool::DeleteAll() {
    // Always take the current first task: a destructor may end others.
    while (live_->next != live_) delete AsTask(live_->next);
}

// --- CIter -----------------------------------------------------------------------

CObject* CIter::Next() {
    if (!HasNext()) return nullptr;
    cursor_ = cursor_->next;
    return AsObject(cursor_);
}

void CIter::DeleteCurrent() {
    if (AtEnd(cursor_)) return;
    CTaskLink* current = cursor_;
    cursor_ = current->prev;
    delete AsTask(current);
}
