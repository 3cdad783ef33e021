// The stateful intercom as one piece: a state folder served by the REST pair, the session links
// and the event-log service, wired so that every accepted change signals each logged-in session
// and the session links know the REST side's sessions, panels and abonents; the audio links get
// the RTP peer that "server.json"'s "audio" object describes. What
// `intercom_sim --state` runs, and what the interface tests start in-process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SimAudio.h"
#include "SimCerts.h"
#include "SimEventLog.h"
#include "SimServer.h"
#include "SimSession.h"
#include "SimState.h"

namespace sim {

class Intercom {
 public:
  struct Options {
    std::string folder;  // the state folder
    CertFiles tls;       // empty: plain HTTP and no session links
    // -1: the port "server.json" gives; 0: a free one.
    int port = -1;
    int sessionPort = -1;  // "server.json"'s 0 means no session links
    int eventLogPort = -1;
    bool sessions = true;  // false: no session links whatever the ports say
    // The addresses served (one server of the pair, say); empty: every address of "server.json".
    std::vector<std::string> addresses;
  };

  explicit Intercom(Options options) : m_options(std::move(options)) {}
  ~Intercom() { Stop(); }
  Intercom(const Intercom&) = delete;
  Intercom& operator=(const Intercom&) = delete;

  // Loads the folder and starts every listener; false, with the reason, and nothing running
  // when any part fails. The session links need the TLS pair and the process environment.
  bool Start(std::string* error = nullptr);
  void Stop();

  // What the intercom does by itself (a device, the servers): a notification for every logged-in
  // session, signalled on their links.
  void Raise(const std::string& notification);
  // A change a device makes to its own records (its inputs, say): applied as a request of the
  // intercom's, its notifications raised for every session. The answer's status.
  int Change(const std::string& method, const std::string& path, const std::string& body);

  Server& Rest() { return *m_server; }
  SessionServer* Sessions() { return m_sessions.get(); }
  // The audio links' peer; null without session links.
  AudioPeer* Audio() { return m_audio.get(); }
  EventLogService& EventLog() { return *m_eventLog; }
  State& Records() { return *m_state; }
  const StateSettings& Settings() const { return m_state->Settings(); }

 private:
  Options m_options;
  std::shared_ptr<State> m_state;
  std::unique_ptr<Server> m_server;
  std::unique_ptr<AudioPeer> m_audio;
  std::unique_ptr<SessionServer> m_sessions;
  std::unique_ptr<EventLogService> m_eventLog;
};

}  // namespace sim
