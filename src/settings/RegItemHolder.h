#pragma once

// Holds on to a settings item it does not own. The item tells its holders
// when it goes, so that none keeps a reference past it.
class TRegItemHolder {
public:
    virtual ~TRegItemHolder() = default;

    // The held item is being destroyed; the holder is already forgotten by it.
    virtual void ItemDestroyed() = 0;
};
