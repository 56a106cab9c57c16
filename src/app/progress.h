#pragma once

// A long job's progress as the user sees it, with a way to stop it. Made by
// WindowDialogs::startProgress; the job ends when the object is destroyed.
class Progress
{
public:
    virtual ~Progress() = default;

    // Tells how many steps are done. Returns false once the user has asked to stop.
    virtual bool Advance(int done) = 0;
};
