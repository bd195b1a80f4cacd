#pragma once

#include <QString>

struct ChannelReply;

// Whether the session a run started in is still there. It ends when the user logs off during one
// of the run's waits (or logs off and on again: the run's requests belong to the earlier session),
// or when the controller answers 401 because it no longer knows the session. Every later request
// of the run could then only fail, so the run stops instead of sending them.
class SessionCheck
{
public:
    SessionCheck();

    bool ended() const;
    // Takes note of a reply of the run; true when it is the controller's 401, so the request it
    // answers was refused for want of a session.
    bool endedBy(const ChannelReply& reply);

    // The line that is logged and shown when a run stops for it:
    // "Error! The session ended during the <run>; <notDone> of <total> <items> were not <verb>."
    static QString stopText(const QString& run, int notDone, int total, const QString& items,
                            const QString& verb);

private:
    QString m_cookie;
    bool m_refused = false;
};
