// The objects that run one acceptance test of one device for a row of the diagnostics page: the
// shared start, restart and stop with the verdict kept through the manager, the manual and
// listening checks, the THD+N and level measurements, the GPIO loop check and the frequency
// response. GUI thread only; all timing is single-shot timers of the object.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/data/DiagnosticStates.h"
#include "ui/diagnostics/DeviceDiagnosticUiData.h"

namespace TolVoder::Ui::Diagnostic {

// Only references to the manager appear in this header, so the forward declaration is enough. Code
// that calls it needs the full definition.
class DeviceDiagnosticManager;

// THD+N shows with 2 significant digits, levels with 6.
QString FormatThdn(double thdn);
QString FormatLevel(double dbfs);

// Base of the test objects. It owns the state, the restart count and the shared start, while
// subclasses override the virtual start, stop and state functions to add their own set-up and
// clean-up. A verdict is simply one of the values of the same state that also tells whether the
// test is running.
class CommonTestObject : public QObject {
  Q_OBJECT
  Q_PROPERTY(TolVoder::Ui::Diagnostic::ETestType type READ type CONSTANT)
  Q_PROPERTY(TolVoder::Ui::Diagnostic::ETestState state READ state NOTIFY stateChanged)
  Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)

 public:
  // The manager is kept as a reference, so it must outlive this object. Device and type are const
  // members and stay fixed for the object's life; a test of another device needs another object.
  CommonTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type, const CommonTest& config);

  ETestType type() const { return m_type; }
  ETestState state() const { return m_state; }
  QString description() const { return m_description; }
  const QString& DeviceId() const { return m_deviceId; }
  int PreparationStep() const { return m_preparationStep; }
  unsigned RestartCount() const { return m_restartCount; }

  // The enum is spelled with its full namespace because Qt's meta-object compiler records
  // parameter types as text, and a shortened name may not match the registered type. Calls from
  // QML go through the virtual function, so they reach a subclass's override.
  Q_INVOKABLE virtual void setTestState(TolVoder::Ui::Diagnostic::ETestState state, bool storage_write = true);
  Q_INVOKABLE virtual void startTest();
  Q_INVOKABLE virtual void restartTest();
  // C++ takes a default argument from the static type of the call, not from the override that
  // runs. The overrides therefore repeat NotStarted; a different default in one of them would make
  // the result depend on the type of the pointer used.
  Q_INVOKABLE virtual void stopTest(
      TolVoder::Ui::Diagnostic::ETestState test_state = TolVoder::Ui::Diagnostic::ETestState::NotStarted);

 public slots:
  // Sits under the slots because the description property writes through it, so an edit in the
  // view arrives here.
  void setDescription(const QString& description);
  virtual void resetConfig();
  virtual void applyConfig();
  void onOtherTestStarting(TolVoder::Ui::Diagnostic::ETestType test_type);
  void onAllConnectionsForDeviceDeleted(const QString& device_id);

 signals:
  void descriptionChanged();
  void stateChanged();
  void commonPreparationFinished();

 protected:
  // A test being prepared counts as running just like one that is measuring. NotStarted, Passed
  // and Error all count as not running.
  bool Running() const { return m_state == ETestState::Preparation || m_state == ETestState::InProgress; }
  // The state with its signal, saved when asked; false when it was the state already.
  bool ChangeState(ETestState state, bool save);
  // The shared start: the device claimed, other test types stopped, Preparation saved, then
  // commonPreparationFinished.
  void startTestInternal(bool keep_restart_count);
  void SetPreparationError();
  // After a failed measurement: Error once the restarts are used up, else a restart.
  void checkRestartTest();
  // The pauses of the local settings.
  int PauseBeforeQualityMetersMs() const;
  int PauseAfterHeadsetSwitchingMs() const;

  // Held by reference, not owned. Nothing here keeps the manager alive.
  DeviceDiagnosticManager& m_manager;
  const QString m_deviceId;
  const ETestType m_type;
  QString m_description;
  ETestState m_state = ETestState::NotStarted;
  // Slots of the set-up timer receive no argument, so the step has to be kept in the object to
  // tell which pause has just ended.
  int m_preparationStep = 0;
  // A restart after a failed measurement has to keep this count. If the shared start reset it each
  // time, checkRestartTest would never find the restarts used up and a failing test would repeat
  // without end.
  unsigned m_restartCount = 0;
};

// Asks for the temporary partner connection between a device's first abonent and another
// abonent and adopts it once reported; it adopts only the connection it asked for.
class IcomConnectionCreator : public QObject {
  Q_OBJECT

 public:
  IcomConnectionCreator(DeviceDiagnosticManager& manager, QString deviceId, QString connectionAbonentId);
  ~IcomConnectionCreator() override;

  // The connection is not available on return: its id arrives later through onConnectionCreated,
  // so work that needs the connection belongs behind connectionCreatedForAbonent.
  bool CreateIcomConnection();
  void RemoveIcomConnection();
  // No connection is adopted after this until the next request.
  void CancelRequest() { m_connectionRequested = false; }
  // Only stores the id. A connection already made for the previous abonent is neither removed nor
  // replaced here, so the caller has to see to that.
  void SetConnectionAbonentId(const QString& id) { m_connectionAbonentId = id; }
  // Refers to the member itself, so the text seen through it changes with the connection. Take a
  // copy if the id must survive a removal. It is empty until a connection has been adopted.
  const QString& GetConnectionId() const { return m_connectionId; }
  bool ConnectionRequested() const { return m_connectionRequested; }

 signals:
  // Names the abonent rather than the connection, which lets the receiver compare it with the
  // abonent it currently wants.
  void connectionCreatedForAbonent(QString connection_abonent_id);

 public slots:
  // The report carries nothing but a connection id, so the request flag is needed to tell an
  // awaited connection from one made for other reasons.
  void onConnectionCreated(const QString& connection_id);

 private:
  DeviceDiagnosticManager& m_manager;
  const QString m_deviceId;
  QString m_connectionAbonentId;
  QString m_connectionId;
  // CancelRequest clears this flag and leaves m_connectionId alone, so cancelling stops a later
  // adoption but does not remove a connection that is already held.
  bool m_connectionRequested = false;
};

// The speaker checks: a wave file of the server played through the device, judged by ear.
class FilePlayTestObject : public CommonTestObject {
  Q_OBJECT

 public:
  using CommonTestObject::CommonTestObject;
  // Clean-up that depends on this class has to run in its own destructor. Once ~CommonTestObject
  // runs, the derived part is gone and a virtual stopTest call would reach the base version.
  ~FilePlayTestObject() override;

  const QString& CurrentFileName() const { return m_currentFileName; }
  // Not marked Q_INVOKABLE again, and it need not be: the base declaration is the one registered,
  // and the call is dispatched virtually to this override.
  void setTestState(ETestState state, bool storage_write = true) override;
  void stopTest(ETestState test_state = ETestState::NotStarted) override;
  // The playing file again stops the test.
  Q_INVOKABLE void playFile(const QString& file_name);

 signals:
  void fileCleared();

 private:
  void ClearFile();

  // The inherited constructors set up only the base, so this starts empty. playFile needs the name
  // to tell a second request for the playing file, which stops the test, from a request for
  // another file.
  QString m_currentFileName;
};

// The included-microphone check: the panel's first abonent connected to a chosen abonent.
class CommutationInOutTestObject : public CommonTestObject {
  Q_OBJECT
  Q_PROPERTY(QString outAbonentId READ outAbonentId WRITE setOutAbonentId NOTIFY outAbonentIdChanged)

 public:
  // The chosen abonent is passed separately because CommonTest is the only configuration type
  // given here and the out abonent is handled as a value of its own.
  CommutationInOutTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                             const CommonTest& config, QString outAbonentId);
  ~CommutationInOutTestObject() override;

  QString outAbonentId() const { return m_outAbonentId; }
  const IcomConnectionCreator& Creator() const { return m_connectionCreator; }
  void setTestState(ETestState state, bool storage_write = true) override;
  void stopTest(ETestState test_state = ETestState::NotStarted) override;

 public slots:
  // A property write passes just the value, so a change made in the view uses the default and asks
  // for saving. Code that merely loads a stored id can pass false.
  void setOutAbonentId(const QString& abonent_id, bool storage_write = true);
  void onCommonPreparationFinished();
  // Second half of the start: the shared preparation ends in onCommonPreparationFinished, but the
  // test depends on a connection that is reported separately, through this slot.
  void onConnectionCreatedForAbonent(const QString& connection_abonent_id);

 signals:
  void outAbonentIdChanged();

 private:
  void stopTestInternal();

  QString m_outAbonentId;
  // The creator keeps its own copy of the abonent id, so a change of m_outAbonentId has to be
  // passed on with SetConnectionAbonentId or the next request goes to the old abonent. It is
  // declared after m_outAbonentId and can thus be initialised from it.
  IcomConnectionCreator m_connectionCreator;
};

// The tolerances of a THD+N and level measurement and the timer of its set-up pauses.
class TruePeakAndThdNTestHeaderObject : public CommonTestObject {
  Q_OBJECT
  Q_PROPERTY(float sinGendBFS READ sinGendBFS WRITE setSinGendBFS NOTIFY sinGendBFSChanged)
  Q_PROPERTY(float thdNPercentTolerance READ thdNPercentTolerance WRITE setThdNPercentTolerance NOTIFY
                 thdNPercentToleranceChanged)
  Q_PROPERTY(float truePeakUpperTolerance READ truePeakUpperTolerance WRITE setTruePeakUpperTolerance NOTIFY
                 truePeakUpperToleranceChanged)
  Q_PROPERTY(float truePeakLowerTolerance READ truePeakLowerTolerance WRITE setTruePeakLowerTolerance NOTIFY
                 truePeakLowerToleranceChanged)

 public:
  TruePeakAndThdNTestHeaderObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                  const TruePeakAndThdNTest& config);

  float sinGendBFS() const { return m_config.sinGendBFS; }
  float thdNPercentTolerance() const { return m_config.thdNPercentTolerance; }
  float truePeakUpperTolerance() const { return m_config.truePeakUpperTolerance; }
  float truePeakLowerTolerance() const { return m_config.truePeakLowerTolerance; }
  // Returns the timer itself, not a copy, so callers can inspect or alter a pause that is in
  // progress.
  QTimer& SetupTimer() { return m_setupTimer; }

 public slots:
  void setSinGendBFS(float value);
  void setThdNPercentTolerance(float value);
  void setTruePeakUpperTolerance(float value);
  void setTruePeakLowerTolerance(float value);
  // Overridden together with applyConfig because the base class cannot reach the tolerances in
  // m_config.
  void resetConfig() override;
  void applyConfig() override;

 signals:
  void sinGendBFSChanged();
  void thdNPercentToleranceChanged();
  void truePeakUpperToleranceChanged();
  void truePeakLowerToleranceChanged();

 protected:
  // Strict bounds in double precision; NaN fails.
  bool ThdnPasses(double thdn) const { return thdn < static_cast<double>(m_config.thdNPercentTolerance); }
  // Both ends are excluded: with a lower tolerance of -19 and an upper one of -17, a level of -18
  // passes and exactly -17 fails. If the lower tolerance is not below the upper one, no level
  // passes.
  bool LevelPasses(double dbfs) const {
    // The tolerances are widened to double rather than the reading narrowed to float, so the
    // reading keeps its precision. A float 0.1 widens to about 0.1000000015, so a double reading
    // of 0.1 still lies below that upper bound.
    return static_cast<double>(m_config.truePeakLowerTolerance) < dbfs &&
           dbfs < static_cast<double>(m_config.truePeakUpperTolerance);
  }
  // The generator level as configured, fractions kept.
  float GeneratorLevel() const { return m_config.sinGendBFS; }
  // There is one set-up timer, and starting a running QTimer restarts it. Only one pause can be
  // pending at a time, so the steps have to follow one another.
  void StartSetup(int step, int pauseMs);

  // The pass checks read these values at every call, so a changed tolerance counts from the next
  // check on, even in the middle of a run.
  TruePeakAndThdNTest m_config;
  // A member by value: it is destroyed with the object, so no timeout can arrive afterwards.
  QTimer m_setupTimer;
};

// One channel of a panel fed by an outside generator.
class ExternalGenThdNTestObject : public TruePeakAndThdNTestHeaderObject {
  Q_OBJECT
  Q_PROPERTY(QString thdn READ thdn NOTIFY thdnChanged)
  Q_PROPERTY(QString dbfs READ dbfs NOTIFY dbfsChanged)
  Q_PROPERTY(TolVoder::Ui::Diagnostic::ETestState thdnPassed READ thdnPassed NOTIFY thdnPassedChanged)
  Q_PROPERTY(TolVoder::Ui::Diagnostic::ETestState dbfsPassed READ dbfsPassed NOTIFY dbfsPassedChanged)
  Q_PROPERTY(bool networkError READ networkError NOTIFY networkErrorChanged)

 public:
  // The headset choice becomes a const member and cannot be switched during a test.
  ExternalGenThdNTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                            const TruePeakAndThdNTest& config, bool headset);
  ~ExternalGenThdNTestObject() override;

  // Formatted at each read from the unrounded number, which is also what the tolerance is checked
  // against. A reading of 0.1004 rounds to 0.1 in the display and still fails a tolerance of 0.1.
  QString thdn() const { return FormatThdn(m_thdn); }
  QString dbfs() const { return FormatLevel(m_dbfs); }
  ETestState thdnPassed() const;
  ETestState dbfsPassed() const;
  bool networkError() const { return m_networkError; }

  void setTestState(ETestState state, bool storage_write = true) override;
  void startTest() override;
  void restartTest() override;
  void stopTest(ETestState test_state = ETestState::NotStarted) override;

 public slots:
  // A report names its device and abonent and brings both an input and an output level, while the
  // object keeps a single level. The float level widens to double without loss.
  void onQualityMetersReceived(const QString& device_id, const QString& abonent_id, double thdn, float in_dbfs,
                               float out_dbfs, bool network_error);
  // Virtual because a device that makes its own tone needs a different set-up. A Qt connection
  // made to this member function dispatches virtually and reaches the override, so a second
  // connection in the subclass would run the set-up twice.
  virtual void onCommonPreparationFinished();
  void waitSetupTimeout();

 signals:
  void thdnChanged();
  void dbfsChanged();
  void thdnPassedChanged();
  void dbfsPassedChanged();
  void networkErrorChanged();

 protected:
  // Virtual so that the stop functions of this class also run the clean-up a subclass adds.
  virtual void stopTestInternal();
  // With notify false the values can be reset without signals, for moments when no view should be
  // told.
  void clearResults(bool notify);

  const bool m_headset;
  // A real THD+N is not negative, so -1 cannot be confused with a reading. ThdnPasses alone would
  // accept it, since -1 is below any positive tolerance, so a verdict must also consider whether a
  // measurement has taken place.
  double m_thdn = -1;
  double m_dbfs = -100;
  bool m_networkError = false;
};

// One channel whose tone the device makes itself.
class SelfGenThdNTestObject : public ExternalGenThdNTestObject {
  Q_OBJECT

 public:
  // Takes no headset argument, yet the base class requires one, so the constructor has to settle
  // that value itself.
  SelfGenThdNTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                        const TruePeakAndThdNTest& config);
  // By the time the base destructor runs, its stopTestInternal call would resolve to the base
  // version. Clean-up specific to the device's own tone therefore has to happen here.
  ~SelfGenThdNTestObject() override;

 public slots:
  void onCommonPreparationFinished() override;

 protected:
  void stopTestInternal() override;
};

// Two abonents of a device, left and right, measured together.
class TruePeakAndThdNLeftRightTestObject : public TruePeakAndThdNTestHeaderObject {
  Q_OBJECT
  Q_PROPERTY(QString leftAbonentId READ leftAbonentId WRITE setLeftAbonentId NOTIFY leftAbonentIdChanged)
  Q_PROPERTY(QString rightAbonentId READ rightAbonentId WRITE setRightAbonentId NOTIFY rightAbonentIdChanged)
  Q_PROPERTY(QString thdnLeft READ thdnLeft NOTIFY thdnLeftChanged)
  Q_PROPERTY(QString thdnRight READ thdnRight NOTIFY thdnRightChanged)
  Q_PROPERTY(QString dbfsLeft READ dbfsLeft NOTIFY dbfsLeftChanged)
  Q_PROPERTY(QString dbfsRight READ dbfsRight NOTIFY dbfsRightChanged)
  Q_PROPERTY(TolVoder::Ui::Diagnostic::ETestState thdnPassedLeft READ thdnPassedLeft NOTIFY thdnPassedLeftChanged)
  Q_PROPERTY(TolVoder::Ui::Diagnostic::ETestState thdnPassedRight READ thdnPassedRight NOTIFY thdnPassedRightChanged)
  Q_PROPERTY(TolVoder::Ui::Diagnostic::ETestState dbfsPassedLeft READ dbfsPassedLeft NOTIFY dbfsPassedLeftChanged)
  Q_PROPERTY(TolVoder::Ui::Diagnostic::ETestState dbfsPassedRight READ dbfsPassedRight NOTIFY dbfsPassedRightChanged)
  Q_PROPERTY(bool networkErrorLeft READ networkErrorLeft NOTIFY networkErrorLeftChanged)
  Q_PROPERTY(bool networkErrorRight READ networkErrorRight NOTIFY networkErrorRightChanged)

 public:
  // The two keys are taken by value and kept for the object's life, while the abonents of the
  // sides can be changed later through the setters.
  TruePeakAndThdNLeftRightTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                     const TruePeakAndThdNTest& config, std::wstring leftKey, std::wstring rightKey,
                                     bool headset);
  ~TruePeakAndThdNLeftRightTestObject() override;

  QString leftAbonentId() const { return m_left.abonentId; }
  QString rightAbonentId() const { return m_right.abonentId; }
  QString thdnLeft() const { return FormatThdn(m_left.thdn); }
  QString thdnRight() const { return FormatThdn(m_right.thdn); }
  QString dbfsLeft() const { return FormatLevel(m_left.dbfs); }
  QString dbfsRight() const { return FormatLevel(m_right.dbfs); }
  // The four verdicts are computed at each read from the stored value and the test state. Their
  // change signals are therefore needed when the state changes too, not only when a new reading
  // arrives.
  ETestState thdnPassedLeft() const { return Verdict(ThdnPasses(m_left.thdn)); }
  ETestState thdnPassedRight() const { return Verdict(ThdnPasses(m_right.thdn)); }
  ETestState dbfsPassedLeft() const { return Verdict(LevelPasses(m_left.dbfs)); }
  ETestState dbfsPassedRight() const { return Verdict(LevelPasses(m_right.dbfs)); }
  bool networkErrorLeft() const { return m_left.networkError; }
  bool networkErrorRight() const { return m_right.networkError; }

  void setTestState(ETestState state, bool storage_write = true) override;
  void startTest() override;
  void restartTest() override;
  void stopTest(ETestState test_state = ETestState::NotStarted) override;

 public slots:
  // As a property setter it is called with the id alone and so asks for saving; pass false for an
  // id that need not be written back.
  void setLeftAbonentId(const QString& abonent_id, bool storage_write = true);
  void setRightAbonentId(const QString& abonent_id, bool storage_write = true);
  // Each report covers a single abonent, so one measurement of the pair takes at least two calls,
  // in whichever order they come.
  void onQualityMetersReceived(const QString& device_id, const QString& abonent_id, double thdn, float in_dbfs,
                               float out_dbfs, bool network_error);
  void onCommonPreparationFinished();
  void waitSetupTimeout();

 signals:
  void leftAbonentIdChanged();
  void rightAbonentIdChanged();
  void thdnLeftChanged();
  void thdnRightChanged();
  void dbfsLeftChanged();
  void dbfsRightChanged();
  void thdnPassedLeftChanged();
  void thdnPassedRightChanged();
  void dbfsPassedLeftChanged();
  void dbfsPassedRightChanged();
  void networkErrorLeftChanged();
  void networkErrorRightChanged();

 private:
  // The results of one side. Keeping both sides in the same type lets SidePasses serve left and
  // right alike.
  struct Side {
    QString abonentId;
    double thdn = -1;
    double dbfs = -100;
    bool networkError = false;
    // Needed because the sides report separately: the stored numbers cannot tell a side still
    // waited for from one that has answered, and a network error is an answer as well.
    bool received = false;
  };
  // Gives a mark only while measuring. With a tolerance of 0.1, a THD+N of 0.05 shows Passed
  // during InProgress, but NotStarted during Preparation and again once the test has reached its
  // final state.
  ETestState Verdict(bool passes) const {
    if (m_state != ETestState::InProgress) return ETestState::NotStarted;
    return passes ? ETestState::Passed : ETestState::Error;
  }
  // A side that still holds its starting values has a THD+N of -1, which passes, but its level of
  // -100 fails for any lower tolerance of -100 or higher, so the side as a whole does not pass.
  bool SidePasses(const Side& side) const {
    return ThdnPasses(side.thdn) && LevelPasses(side.dbfs) && !side.networkError;
  }
  void NotifyLeft();
  void NotifyRight();
  void Judge();
  // The stop may have to wait for the headset before it can end, which is why it is split into
  // this part and FinishStop.
  void stopTestPreparation(bool delayHeadset);
  // The end of a clean-up: device released, the final state applied and saved.
  void FinishStop();

  const std::wstring m_leftKey;
  const std::wstring m_rightKey;
  const bool m_headset;
  // The final state waiting for a clean-up to end. It is optional because NotStarted is itself a
  // valid final state, so no value of the enum could mean that nothing is pending.
  std::optional<ETestState> m_pendingFinalState;
  Side m_left;
  Side m_right;
};

// Every abonent of a KP404's boards for the test measured in parallel.
class TruePeakAndThdNForAbonentsTestObject : public TruePeakAndThdNTestHeaderObject {
  Q_OBJECT
  Q_PROPERTY(QVariantList abonentsCheck READ abonentsCheck NOTIFY abonentsCheckChanged)
  Q_PROPERTY(bool useStubs READ useStubs WRITE setUseStubs NOTIFY useStubsChanged)
  Q_PROPERTY(bool visibleStubsRelaySwitch READ visibleStubsRelaySwitch CONSTANT)

 public:
  // The first value leaves the choice to the user and is the only one for which
  // visibleStubsRelaySwitch returns true; the other two fix the method.
  enum class ETestingMethod : std::uint32_t { StubsOrRelay = 0, StubsOnly = 1, RelayOnly = 2 };
  Q_ENUM(ETestingMethod)

  TruePeakAndThdNForAbonentsTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                       const TruePeakAndThdNTest& config, ETestingMethod method);
  ~TruePeakAndThdNForAbonentsTestObject() override;

  // Returned by value, so a view holds a snapshot and sees new results only after
  // abonentsCheckChanged makes it read the list again.
  QVariantList abonentsCheck() const;
  bool useStubs() const { return m_useStubs; }
  bool visibleStubsRelaySwitch() const { return m_method == ETestingMethod::StubsOrRelay; }
  ETestState checkThdn(double thdn) const;
  ETestState checkdBFS(double dbfs) const;

  void startTest() override;
  void restartTest() override;
  void stopTest(ETestState test_state = ETestState::NotStarted) override;

 public slots:
  void setUseStubs(bool use);
  void onQualityMetersReceived(const QString& device_id, const QString& abonent_id, double thdn, float in_dbfs,
                               float out_dbfs, bool network_error);
  void onCommonPreparationFinished();
  void waitSetupTimeout();

 signals:
  void abonentsCheckChanged();
  void useStubsChanged();

 private:
  // Results of one abonent. Unlike the left and right test, the verdicts are stored here instead
  // of computed at each read, so they have to be reset together with the readings.
  struct AbonentInfo {
    double thdn = -1;
    double dbfs = -100;
    bool networkError = false;
    std::uint32_t count = 0;
    ETestState thdnPassed = ETestState::NotStarted;
    ETestState dbfsPassed = ETestState::NotStarted;
    // Not the opposite of Failed: with THD+N Passed, the level still NotStarted and no network
    // error, both return false and the abonent is simply undecided.
    bool Complete() const {
      return thdnPassed == ETestState::Passed && dbfsPassed == ETestState::Passed && !networkError;
    }
    // One bad value is enough, without waiting for the other. A network error fails the abonent
    // even when both verdicts are Passed.
    bool Failed() const { return thdnPassed == ETestState::Error || dbfsPassed == ETestState::Error || networkError; }
  };
  std::vector<QString> Ids() const;
  void stopTestInternal();
  void clearAbonentInfos(bool notify);

  const ETestingMethod m_method;
  // Has no default, so the constructor must set it. m_method is declared before it and can be used
  // for that.
  bool m_useStubs;
  // Iteration runs in ascending id order, which keeps the order of the abonents stable. Look up
  // reported ids with find: operator[] would insert an unknown abonent whose verdicts stay
  // NotStarted, and the set could then never be complete.
  std::map<QString, AbonentInfo> m_abonents;
};

// Outputs switched through a fixed pattern, the inputs expected to follow them.
class GPIOTestObject : public CommonTestObject {
  Q_OBJECT
  Q_PROPERTY(QVariantList gpioCheck READ gpioCheck NOTIFY gpioCheckChanged)
  Q_PROPERTY(QVariantList gpiValue READ gpiValue NOTIFY gpiValueChanged)

 public:
  // Sizes both the output verdicts and the initial inputs, so the two start with the same number
  // of entries.
  static constexpr unsigned OutputsCount = 4;

  GPIOTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type, const CommonTest& config);
  ~GPIOTestObject() override;

  QVariantList gpioCheck() const;
  QVariantList gpiValue() const;
  QTimer& CheckTimer() { return m_checkTimer; }
  // One second after every switch; settable so that tests need not wait.
  void SetCheckIntervalMs(int ms) { m_checkIntervalMs = ms; }

  void startTest() override;
  void restartTest() override;
  void stopTest(ETestState test_state = ETestState::NotStarted) override;

 public slots:
  void waitCheckGPOTimeout();

 signals:
  void gpioCheckChanged();
  void gpiValueChanged();

 private:
  void Begin();
  void setAllGpo(bool on);
  // The index selects an entry of m_outputVerdicts and so must be below OutputsCount, that is 0 to
  // 3.
  void onGpoIndex(unsigned index);
  void checkGpio();
  void clearGpioCheck();
  void clearGpiValue();

  // The empty braces give every entry the enumerator of value zero, whichever ETestState puts
  // there.
  std::array<ETestState, OutputsCount> m_outputVerdicts{};
  // The vector is built explicitly because a member initialiser in the class cannot use plain
  // parentheses. Unlike the array its size can change at run time, so check an index against
  // size().
  std::vector<bool> m_inputs = std::vector<bool>(OutputsCount, false);
  unsigned m_currentOutput = 0;
  // Together with m_currentOutput it records where the pattern stands, either all outputs at once
  // or a single one. The check timer's slot gets no argument and has to rely on these fields.
  bool m_allOutputs = true;
  QTimer m_checkTimer;
  int m_checkIntervalMs = 1000;
};

// A tone at the reference, low and high frequency on every line abonent; the low and high
// levels must stay within a window about the reference level.
class FrequencyResponseTestObject : public CommonTestObject {
  Q_OBJECT
  Q_PROPERTY(quint32 refSinGenFreq READ refSinGenFreq CONSTANT)
  Q_PROPERTY(quint32 sinGenFreqLow READ sinGenFreqLow WRITE setSinGenFreqLow NOTIFY sinGenFreqLowChanged)
  Q_PROPERTY(quint32 sinGenFreqHigh READ sinGenFreqHigh WRITE setSinGenFreqHigh NOTIFY sinGenFreqHighChanged)
  Q_PROPERTY(float sinGendBFS READ sinGendBFS WRITE setSinGendBFS NOTIFY sinGendBFSChanged)
  Q_PROPERTY(
      float freqUpperTolerance READ freqUpperTolerance WRITE setFreqUpperTolerance NOTIFY freqUpperToleranceChanged)
  Q_PROPERTY(
      float freqLowerTolerance READ freqLowerTolerance WRITE setFreqLowerTolerance NOTIFY freqLowerToleranceChanged)
  Q_PROPERTY(QVariantList abonentsCheck1 READ abonentsCheck1 NOTIFY abonentsCheck1Changed)
  Q_PROPERTY(QVariantList abonentsCheck2 READ abonentsCheck2 NOTIFY abonentsCheck2Changed)
  Q_PROPERTY(QVariantList abonentsCheck3 READ abonentsCheck3 NOTIFY abonentsCheck3Changed)
  Q_PROPERTY(bool useStubs READ useStubs WRITE setUseStubs NOTIFY useStubsChanged)

 public:
  // Raising this enlarges the results per abonent, but a further stage would also need its own
  // abonentsCheck property and signal, as those are written out one by one.
  static constexpr int Stages = 3;

  FrequencyResponseTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                              const FrequencyResponseTest& config);
  ~FrequencyResponseTestObject() override;

  // The property is CONSTANT, so a binding does not read it again. A later change of the value in
  // m_config would not show in the view.
  quint32 refSinGenFreq() const { return m_config.refSinGenFreq; }
  quint32 sinGenFreqLow() const { return m_config.sinGenFreqLow; }
  quint32 sinGenFreqHigh() const { return m_config.sinGenFreqHigh; }
  float sinGendBFS() const { return m_config.sinGendBFS; }
  float freqUpperTolerance() const { return m_config.freqUpperTolerance; }
  float freqLowerTolerance() const { return m_config.freqLowerTolerance; }
  // The properties count from 1 and the stages from 0, so abonentsCheck2 shows stage 1.
  QVariantList abonentsCheck1() const { return getAbonentsCheckFor(0); }
  QVariantList abonentsCheck2() const { return getAbonentsCheckFor(1); }
  QVariantList abonentsCheck3() const { return getAbonentsCheckFor(2); }
  bool useStubs() const { return m_useStubs; }
  // Callable from QML with any number; the results exist for stages 0 to 2 only.
  Q_INVOKABLE QVariantList getAbonentsCheckFor(int stage) const;
  QTimer& StageTimer() { return m_stageTimer; }
  int StageIndex() const { return m_stageIndex; }
  // Two seconds after every tone change; settable so that tests need not wait.
  void SetStageIntervalMs(int ms) { m_stageIntervalMs = ms; }

  void startTest() override;
  // restartTest is not overridden in this class, so a restart runs the base version.
  void stopTest(ETestState test_state = ETestState::NotStarted) override;

 public slots:
  void setSinGenFreqLow(quint32 freq);
  void setSinGenFreqHigh(quint32 freq);
  void setSinGendBFS(float dbfs);
  void setFreqUpperTolerance(float tolerance);
  void setFreqLowerTolerance(float tolerance);
  void setUseStubs(bool use);
  void resetConfig() override;
  void applyConfig() override;
  void onCommonPreparationFinished();
  void waitSetupTimeout();

 signals:
  void sinGenFreqLowChanged();
  void sinGenFreqHighChanged();
  void sinGendBFSChanged();
  void freqUpperToleranceChanged();
  void freqLowerToleranceChanged();
  void abonentsCheck1Changed();
  void abonentsCheck2Changed();
  void abonentsCheck3Changed();
  void useStubsChanged();

 private:
  // One abonent's result in one stage. Just the level is kept, since this test does not judge
  // THD+N.
  struct AbonentInfo {
    double level = -100;
    ETestState verdict = ETestState::NotStarted;
    std::uint32_t count = 0;
  };
  std::vector<QString> Ids() const;
  bool setupTestStage(int stage);
  // The window lies about the reference level, so an abonent's reference reading must be there
  // before its low and high levels can be judged.
  void checkTestStage(int stage);
  void completeTestStage();
  void stopTestInternal();
  void clearAbonentInfos(bool notify);
  void NotifyStage(int stage);

  FrequencyResponseTest m_config;
  // Indexed by abonent id, then stage. A new entry starts with -100 and NotStarted in all three
  // stages.
  std::map<QString, std::array<AbonentInfo, Stages>> m_abonents;
  bool m_useStubs = true;
  int m_stageIndex = 0;
  // One timer serves all stages, and its slot takes no argument, so m_stageIndex must already name
  // the stage being measured when it fires.
  QTimer m_stageTimer;
  int m_stageIntervalMs = 2000;
};

}  // namespace TolVoder::Ui::Diagnostic
