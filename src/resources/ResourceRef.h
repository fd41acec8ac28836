#pragma once
// ResourceRef: how anything that keeps a resource across ticks (a font, an
// animation, a bitmap owned by the DataLibrary) refers to it. Scripts may purge or
// remove the resource at any time; the reference then reads null, and a holder
// that reads null simply draws nothing. A resource class opts in by deriving from
// Watchable; the reference shares a small liveness flag with the resource, so
// reading it is one check and nothing needs to find the holders when it dies.
#include <cstddef>
#include <memory>

class Watchable
{
  public:
    Watchable() = default;
    Watchable(const Watchable &) = delete;
    Watchable &operator=(const Watchable &) = delete;

    // The flag every reference to this resource shares; made on first use.
    const std::shared_ptr<bool> &LivenessFlag() const
    {
        if (!mAlive)
            mAlive = std::make_shared<bool>(true);
        return mAlive;
    }

  protected:
    ~Watchable()
    {
        if (mAlive)
            *mAlive = false;
    }

  private:
    mutable std::shared_ptr<bool> mAlive;
};

template <typename T> class ResourceRef
{
  public:
    ResourceRef() = default;
    ResourceRef(std::nullptr_t) {}
    ResourceRef(T *target) { *this = target; }

    ResourceRef &operator=(T *target)
    {
        mTarget = target;
        mAlive = target ? static_cast<const Watchable *>(target)->LivenessFlag() : nullptr;
        return *this;
    }
    ResourceRef &operator=(std::nullptr_t)
    {
        mTarget = nullptr;
        mAlive.reset();
        return *this;
    }

    // Null once the resource is destroyed.
    T *Get() const { return mAlive && *mAlive ? mTarget : nullptr; }
    operator T *() const { return Get(); }
    T *operator->() const { return Get(); }

  private:
    T *mTarget = nullptr;
    std::shared_ptr<bool> mAlive;
};
