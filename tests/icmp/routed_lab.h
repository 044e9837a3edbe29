#pragma once

#include <QString>
#include <QStringList>

// A small routed network in network namespaces, built fresh for one test executable and removed
// again however the run ends:
//
//   client 192.0.2.2 --- 192.0.2.1 router1 198.51.100.1 --- 198.51.100.2 router2 203.0.113.1 --- target
//                                                                                  203.0.113.2, .3
//
// router1 knows only 203.0.113.0/25 beyond itself, so 203.0.113.200 is unrouted there. The target
// drops echo requests to 203.0.113.3. Only documentation-range addresses, only inside the
// namespaces.
//
// The same network carries IPv6 beside it:
//
//   client 2001:db8:1::2 --- ::1 router1 2001:db8:2::1 --- ::2 router2 2001:db8:3::1 --- target
//                                                                               2001:db8:3::2, ::3
//
// router1 knows no route to 2001:db8:4::/64, so 2001:db8:4::1 is unreachable there, and refuses to
// forward to 2001:db8:3::4 (administratively prohibited); router2 stays
// silent when an IPv6 hop limit runs out (a silent hop); the target drops echo requests to
// 2001:db8:3::3. Addresses skip duplicate address detection, so they work at once. The test binary itself runs inside
// the client namespace, where /etc/netns gives it its own hosts file (for reverse lookups) and a resolver that answers
// nothing.
namespace lab {

inline const QString Client = QStringLiteral("192.0.2.2");
inline const QString Router1 = QStringLiteral("192.0.2.1");
inline const QString Router2 = QStringLiteral("198.51.100.2");
inline const QString Target = QStringLiteral("203.0.113.2");
inline const QString Dropper = QStringLiteral("203.0.113.3");
inline const QString Unrouted = QStringLiteral("203.0.113.200");
inline const QString TargetName = QStringLiteral("target.example");
inline const QString DropperName = QStringLiteral("dropper.example");
inline const QString Router2Name = QStringLiteral("router2.example");

inline const QString Client6 = QStringLiteral("2001:db8:1::2");
inline const QString Router1v6 = QStringLiteral("2001:db8:1::1");
inline const QString Router2v6 = QStringLiteral("2001:db8:2::2");
inline const QString Target6 = QStringLiteral("2001:db8:3::2");
inline const QString Dropper6 = QStringLiteral("2001:db8:3::3");
inline const QString Unrouted6 = QStringLiteral("2001:db8:4::1");
inline const QString Prohibited6 = QStringLiteral("2001:db8:3::4");
inline const QString Router1Name = QStringLiteral("router1.example"); // both families
inline const QString Target6Name = QStringLiteral("target6.example"); // IPv6 only
inline const QString DualName = QStringLiteral("dual.example");       // 203.0.113.2 and 2001:db8:3::2

// True when this process runs inside the client namespace of a lab.
bool inside();
// "datagram" or "raw": which ICMP socket kind the client namespace allows in this run.
QString socketKind();
// Runs a command in one of the lab's namespaces ("r1", "r2", "t", "c"); true on success.
bool runIn(const QString& node, const QStringList& command);
// The link-local IPv6 address the kernel gave an interface of a node ("fe80::..."), without zone;
// empty when there is none.
QString linkLocalAddress(const QString& node, const QString& interface);

// The main routine of a lab test executable: as root outside a lab, builds the lab, runs this
// same program inside the client namespace (once with ping sockets allowed, then once more with
// raw sockets only for `rawPassFunctions`), and removes the lab. Inside, or when not root,
// `runTests` runs the test object as usual (its tests skip when not inside a lab).
int labMain(int argc, char** argv, const QStringList& rawPassFunctions, int (*runTests)(int, char**));

} // namespace lab

#define VELT_LAB_SKIP_UNLESS_INSIDE()                                                                                  \
    do {                                                                                                               \
        if (!lab::inside())                                                                                            \
            QSKIP("needs root: the test builds its own routed network namespaces");                                    \
    } while (false)
