// Fixed-capacity task pools and the object protocol every pooled game object
// follows. A pool is one block of equal-sized nodes: a free list that hands
// out the last released node first, and a circular live list with a sentinel
// on which new tasks are appended at the tail. Nothing of the game world is
// allocated from the general heap while a stage runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class CTaskPool;
class CObject;

// The two links of the live list. The live sentinel is a bare link; every
// other member of the list is a CTask.
struct CTaskLink {
    CTaskLink* prev = nullptr;
    CTaskLink* next = nullptr;
};

// Root of every pooled object: a node of a pool, linked into its live list.
// Its destructor only unlinks; the family's operator delete gives the node
// back to the pool.
class CTask : public CTaskLink {
public:
    // Picks the constructor that links the new task at the front of its
    // pool's live list instead of the tail: a task made during the pool's
    // walk then first runs in the next walk, and from then on it is updated
    // and drawn before the tasks that were there already.
    struct AtFront {};

    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;
    virtual ~CTask();

    CTaskPool* GetPool() const { return pool_; }

protected:
    // Links the new task at the tail of the pool whose block holds it. A task
    // built anywhere else (only tests do that) belongs to no pool and is
    // linked to itself.
    CTask();
    // Links the new task at the tail of listPool's live list although its
    // node may belong to another pool (the particles take their nodes from
    // the particle pool but live in the effects' list). The list's pool then
    // keeps its walk safe when the task goes; the family's operator delete
    // still returns the node to the pool whose block holds it. A null
    // listPool links as the plain constructor does.
    explicit CTask(CTaskPool* listPool);
    explicit CTask(AtFront);

private:
    CTaskPool* pool_;
};

// A task with a position, an angle and an alive flag. The virtual operations
// keep this order; family roots add theirs after them.
class CObject : public CTask {
public:
    CObject(float x = 0.0f, float y = 0.0f, float angle = 0.0f) : x(x), y(y), angle(angle) {}
    // Linked into listPool's live list; see CTask(CTaskPool*).
    CObject(CTaskPool* listPool, float x, float y, float angle) : CTask(listPool), x(x), y(y), angle(angle) {}
    // Linked at the front of its pool's live list; see CTask(AtFront).
    CObject(AtFront front, float x, float y, float angle) : CTask(front), x(x), y(y), angle(angle) {}
    ~CObject() override = default;

    virtual float GetX() { return x; }
    virtual float GetY() { return y; }
    virtual float GetAngle() { return angle; }
    virtual void SetAngle(float a) { angle = a; }
    virtual void SetAlive(uint8_t a) { alive = a; }
    // One frame of behaviour; false when the object is to be destroyed at once.
    virtual bool Update() = 0;
    // Draws the object shifted right by the view offset.
    virtual void Draw(float viewOffset) = 0;

    float x;
    float y;
    float angle;   // radians; 3π/2 points up the screen
    uint8_t alive = 1;
};

class CTaskPool {
public:
    // elementSize is rounded up so every node is suitably aligned.
    CTaskPool(int capacity, int elementSize);
    ~CTaskPool();  // frees the block; live tasks are not destroyed
    CTaskPool(const CTaskPool&) = delete;
    CTaskPool& operator=(const CTaskPool&) = delete;

    // A free node (the one released last), or null when the pool is full.
    void* Allocate();
    void Release(void* node);

    int LiveCount() const { return capacity_ - freeCount_; }
    int FreeCount() const { return freeCount_; }
    int Capacity() const { return capacity_; }
    int ElementSize() const { return elementSize_; }
    bool Owns(const void* p) const;
    // How many times the node holding p has been given back; a reference
    // that remembers it tells its object from a later one on the same node.
    // 0 for a pointer the pool does not own.
    uint32_t Generation(const void* p) const;

    // Runs Update on every live object in list order and destroys those that
    // return false. Safe against an update destroying its own node or any
    // other node of this pool; objects created during the walk are updated in
    // the same walk.
    void UpdateAll();
    // Draws every live object in list order; nothing may be created or
    // destroyed while drawing.
    void DrawAll(float viewOffset);
    // Destroys every live task through its deleting destructor.
    void DeleteAll();

    CTaskLink* LiveSentinel() { return live_; }

    // The pool whose block holds p, among every pool in existence; null when
    // none does.
    static CTaskPool* FindOwner(const void* p);

private:
    friend class CTask;
    struct FreeNode {
        FreeNode* next;
    };

    void LinkAtTail(CTask* task);
    void LinkAtFront(CTask* task);
    void Unlink(CTask* task);
    std::byte* NodeAt(int slot) const { return block_.get() + static_cast<size_t>(slot) * elementSize_; }

    int capacity_;
    int elementSize_;
    int freeCount_;
    std::unique_ptr<std::byte[]> block_;  // live sentinel, free sentinel, then the nodes
    CTaskLink* live_;
    FreeNode* free_;
    // The node UpdateAll stands on; moved back to its predecessor whenever the
    // node it names is unlinked, so the walk never steps from a freed node.
    CTaskLink* walkCursor_ = nullptr;
    std::unique_ptr<uint32_t[]> generations_;  // per node, raised on every release
    CTaskPool* nextPool_;  // every pool in existence, for FindOwner
};

// A reference to a pooled object that its holder may outlive (a laser's
// boss, a missile's launcher): Get gives null once the object has been
// destroyed, even when its node holds a new object by then. An object built
// outside every pool (only tests do that) is taken as living.
template <class T>
class CTaskRef {
public:
    CTaskRef() = default;
    CTaskRef(T* object)
        : object_(object),
          pool_(object ? CTaskPool::FindOwner(object) : nullptr),
          generation_(pool_ ? pool_->Generation(object) : 0) {}

    T* Get() const {
        if (!object_ || (pool_ && pool_->Generation(object_) != generation_)) return nullptr;
        return object_;
    }

private:
    T* object_ = nullptr;
    CTaskPool* pool_ = nullptr;
    uint32_t generation_ = 0;
};

// An iterator over a pool's live list, kept on the stack.
class CIter {
public:
    explicit CIter(CTaskPool* pool) : pool_(pool), cursor_(pool->LiveSentinel()) {}
    virtual ~CIter() = default;

    bool HasNext() const { return cursor_->next != pool_->LiveSentinel(); }
    // The next live object, or null at the end of the list (the cursor stays).
    CObject* Next();
    // Destroys the current object; the walk goes on with Next.
    void DeleteCurrent();

protected:
    bool AtEnd(const CTaskLink* link) const { return link == pool_->LiveSentinel(); }

    CTaskPool* pool_;
    CTaskLink* cursor_;
};

// An iterator over the enemy pool that sees only enemies that have entered
// the play area (their `entered` byte is 1). Enemy is the enemy family's root.
template <class Enemy>
class CEIterOf : public CIter {
public:
    using CIter::CIter;

    bool HasNext() const {
        for (const CTaskLink* n = cursor_->next; !AtEnd(n); n = n->next) {
            if (Entered(n)) return true;
        }
        return false;
    }

    // The next entered enemy, or null when there is none (the cursor stays).
    Enemy* Next() {
        for (CTaskLink* n = cursor_->next; !AtEnd(n); n = n->next) {
            if (Entered(n)) {
                cursor_ = n;
                return AsEnemy(n);
            }
        }
        return nullptr;
    }

private:
    static Enemy* AsEnemy(const CTaskLink* n) {
        return static_cast<Enemy*>(static_cast<CTask*>(const_cast<CTaskLink*>(n)));
    }
    static bool Entered(const CTaskLink* n) { return AsEnemy(n)->entered == 1; }
};
