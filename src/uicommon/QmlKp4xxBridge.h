// The whole bridge of an emulated key panel for its faces: the panel's state that the faces show
// and edit (device id and type, the gateway's boards and DECT controllers with their lamps,
// general-purpose inputs and outputs, a few settings), the screen bitmaps and key lamps its owner
// hands it, and the signals through which the faces report the operator's actions to that owner.
// A face takes it as both its bridge and its device object. GUI thread only: no locking, every
// signal is emitted directly.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantList>
#include <cstddef>
#include <cstdint>

#include "uicommon/UiEnums.h"

namespace Kp4xx {

// State is exposed in three parts that belong together: a property, a getter returning the stored
// member, and a setter slot that emits the property's change signal. Adding a property means
// adding all three plus the member, and its setter should use the same compare-then-emit step,
// because bindings rely on the signal. The signals that carry arguments are separate from this:
// they transport events or requests, and emitting one changes no member by itself.
class QmlKp4xxBridge : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString id READ getId CONSTANT)
  Q_PROPERTY(QString deviceId READ getDeviceId WRITE setDeviceId NOTIFY deviceIdChanged)
  Q_PROPERTY(TolvaneCommon::Ui::DeviceType deviceType READ getDeviceType WRITE setDeviceType NOTIFY deviceTypeChanged)
  Q_PROPERTY(QVariantList kp404Boards READ getKp404Boards WRITE setKp404Boards NOTIFY kp404BoardsChanged)
  Q_PROPERTY(QVariantList dectCtrlState READ getDectCtrlState WRITE setDectCtrlState NOTIFY dectCtrlStateChanged)
  Q_PROPERTY(QVariantList dectCtrlId READ getDectCtrlId WRITE setDectCtrlId NOTIFY dectCtrlIdChanged)
  Q_PROPERTY(QVariantList dectCtrlType READ getDectCtrlType WRITE setDectCtrlType NOTIFY dectCtrlTypeChanged)
  Q_PROPERTY(QVariantList dectButtonLeds READ getDectButtonLeds WRITE setDectButtonLeds NOTIFY dectButtonLedsChanged)
  Q_PROPERTY(bool connected READ isConnected WRITE setConnected NOTIFY connectedChanged)
  Q_PROPERTY(bool deviceStarted READ isDeviceStarted WRITE setDeviceStarted NOTIFY deviceStartedChanged)
  Q_PROPERTY(QVariantList gpi READ getGpi WRITE setGpi NOTIFY gpiChanged)
  Q_PROPERTY(QVariantList gpo READ getGpo WRITE setGpo NOTIFY gpoChanged)
  Q_PROPERTY(int inputSelect READ getInputSelect WRITE setInputSelect NOTIFY inputSelectChanged)
  Q_PROPERTY(int deviceMode READ getDeviceMode WRITE setDeviceMode NOTIFY deviceModeChanged)
  Q_PROPERTY(int nomLevel READ getNomLevel WRITE setNomLevel NOTIFY nomLevelChanged)
  Q_PROPERTY(QVariantList led READ getLed WRITE setLed NOTIFY ledChanged)
  Q_PROPERTY(QString deviceFPIP READ getDeviceFPIP WRITE setDeviceFPIP NOTIFY deviceFPIPChanged)
  Q_PROPERTY(int deviceFPPort READ getDeviceFPPort WRITE setDeviceFPPort NOTIFY deviceFPPortChanged)
  Q_PROPERTY(int deviceTappedChannel READ getDeviceTappedChannel WRITE setDeviceTappedChannel NOTIFY
                 deviceTappedChannelChanged)
  Q_PROPERTY(QVariantList leds403bp READ getLeds403bp WRITE setLeds403bp NOTIFY leds403bpChanged)
  Q_PROPERTY(bool rtpStreamState READ getRtpStreamState WRITE setRtpStreamState NOTIFY rtpStreamStateChanged)

 public:
  using DeviceType = TolvaneCommon::Ui::DeviceType;

  // Board places of the gateway panel, controllers per board and lamps per controller.
  static constexpr int kBoards = 4;
  // Used both to build the initial tables and to limit how much of a row turnOffAllDect visits.
  static constexpr int kControllers = 4;
  // Also the number of bits read from buttonNumber; higher bits are ignored, so 16 leaves all four
  // lamps dark.
  static constexpr int kLamps = 4;

  explicit QmlKp4xxBridge(QObject* parent = nullptr);

  QString getId() const { return m_deviceId; }
  QString getDeviceId() const { return m_deviceId; }
  DeviceType getDeviceType() const { return m_deviceType; }
  // The list getters return by value. Changing the returned list does not touch the bridge; it has
  // to go back through the setter, which also announces it.
  QVariantList getKp404Boards() const { return m_kp404Boards; }
  QVariantList getDectCtrlState() const { return m_dectCtrlState; }
  QVariantList getDectCtrlId() const { return m_dectCtrlId; }
  QVariantList getDectCtrlType() const { return m_dectCtrlType; }
  QVariantList getDectButtonLeds() const { return m_dectButtonLeds; }
  bool isConnected() const { return m_connected; }
  bool isDeviceStarted() const { return m_deviceStarted; }
  bool getDeviceStarted() const { return m_deviceStarted; }
  QVariantList getGpi() const { return m_gpi; }
  QVariantList getGpo() const { return m_gpo; }
  int getInputSelect() const { return m_inputSelect; }
  int getDeviceMode() const { return m_deviceMode; }
  int getNomLevel() const { return m_nomLevel; }
  QVariantList getLed() const { return m_led; }
  QString getDeviceFPIP() const { return m_deviceFPIP; }
  int getDeviceFPPort() const { return m_deviceFPPort; }
  int getDeviceTappedChannel() const { return m_deviceTappedChannel; }
  QVariantList getLeds403bp() const { return m_leds403bp; }
  bool getRtpStreamState() const { return m_rtpStreamState; }

  Q_INVOKABLE int startMonitorDevice(const QString& dev_id);
  // Virtual so that a subclass can answer differently; this class answers false.
  Q_INVOKABLE virtual bool isProductEmulator() const;
  Q_INVOKABLE void resetDectCtrId();
  // Emits one screenDect406MCtrlAction for each controller that was on, then at most one change
  // signal for the states and one for the lamps.
  Q_INVOKABLE void turnOffAllDect();
  // Lamp i of the controller is lit when bit i of buttonNumber is set; controllers count from 1.
  Q_INVOKABLE void screenDect406MSetLed(int numOfBoard, int dectContrNum, int buttonNumber);

  // For the owner. Each byte is read as a signed value, as the screens unpack them.
  void SetScreenRegionData(const QString& device_id, int screen_id, int x, int y, int w, int h,
                           const std::uint8_t* data, std::size_t len);
  // Stores nothing: a receiver connected later does not learn that the screen was cleared.
  void ClearScreen(const QString& device_id, int screen_id);
  // A component outside 0 to 255 switches the lamp off.
  void SelLed(int led, int red, int green, int blue);
  // The key lamp SelLed would set for led; -1 when it would do nothing.
  int ResolveLedId(int led) const;

 public slots:
  void setDeviceId(const QString& id);
  void setDeviceType(TolvaneCommon::Ui::DeviceType type);
  // The list setters check neither length nor element types. Code that reads the nested lists must
  // therefore test each level before indexing, as turnOffAllDect does.
  void setKp404Boards(const QVariantList& boardType);
  void setDectCtrlState(const QVariantList& dectCtrlState);
  void setDectCtrlId(const QVariantList& dectCtrlId);
  void setDectCtrlType(const QVariantList& dectCtrlType);
  // Replaces the lamps of all boards at once; screenDect406MSetLed is the way to change a single
  // controller.
  void setDectButtonLeds(const QVariantList& dectButtonLeds);
  void setDeviceStarted(bool enabled);
  void setConnected(bool connected);
  void setGpi(const QVariantList& gpi);
  void setGpo(const QVariantList& gpo);
  // The integer setters store what they are given, with no range check.
  void setInputSelect(int input);
  void setDeviceMode(int mode);
  void setNomLevel(int level);
  void setLed(const QVariantList& led);
  void setDeviceFPIP(const QString& ip);
  void setDeviceFPPort(int port);
  void setDeviceTappedChannel(int channel);
  void setLeds403bp(const QVariantList& leds);
  void setRtpStreamState(bool state);

 signals:
  // These notifications carry no value, so a receiver reads the new one from the getter.
  void deviceIdChanged();
  void deviceTypeChanged();
  void kp404BoardsChanged();
  void dectCtrlStateChanged();
  // Besides the setter, resetDectCtrId emits this, and then it may arrive with the contents
  // unchanged.
  void dectCtrlIdChanged();
  void dectCtrlTypeChanged();
  void dectButtonLedsChanged();
  void connectedChanged();
  void deviceStartedChanged();
  void gpiChanged();
  void gpoChanged();
  void inputSelectChanged();
  void deviceModeChanged();
  void nomLevelChanged();
  void ledChanged();
  void deviceFPIPChanged();
  void deviceFPPortChanged();
  void deviceTappedChannelChanged();
  void leds403bpChanged();
  void rtpStreamStateChanged();

  // The data holds one int from -128 to 127 for each byte, and is empty when the owner passed no
  // data.
  void screenRegionUpdated(QString device_id, int screen_id, int x, int y, int w, int h, QVariantList data);
  void screenCleared(QString device_id, int screen_id);
  void managementEnabled(QString device_id, bool enabled);
  // The index has already been through ResolveLedId, and an invalid colour means the lamp is off.
  void buttonLedUpdated(int button_idx, QColor color);
  // The Modify signals carry the wanted value as arguments. The stored property keeps its old
  // value until someone calls the matching setter.
  void kp404BoardModify(int board_num, int board_type);
  void eraseDectId(int board_num);
  void rtpStreamStateModify(bool state);
  void dectTypeModify(int board_num, int dect_contr_num, int type);
  void dectCtrlStateModify(int board_num, int dect_contr_num, bool state);
  void dectIdModify(int board_num, int dect_contr_num, QString dect_id);
  void deviceTypeModify(int device_type);
  void gpiModify(QVariantList gpi);
  // The first argument is a DectClientStateParamId cast to int. turnOffAllDect sends
  // DectUnitDisappear with a user_val of 0 and the controller's id, or an empty string if the id
  // table has no such entry.
  void screenDect406MCtrlAction(int dectClientStateParamId, int numOfBoard, int dectContrNum, int user_val,
                                QString dectCtrlId);
  void screenJoystickAction(QString device_id, int screen_id, int joystick_id, int btn_direction, int btn_action);
  void menuJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
  void gainJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
  void dialerButtonAction(QString device_id, int button_id, int btn_direction, int btn_action);
  // Carries an index and is not the notifier of the deviceTappedChannel property, which is
  // deviceTappedChannelChanged.
  void tappedChannelChanged(int index);
  void abonentObjectsAssign(QString device_id, int screen_id, int joystick_id, QVariantList draggedObjects);
  void contextMenuCall(QString device_id, int screen_id, int joystick_id, QPointF event);
  void kp4xxRemoteWindowPos(QString device_id, float x, float y);

 private:
  QString m_deviceId = QStringLiteral("Test ID");
  // The constructor sizes m_gpi and m_gpo from this initial value.
  DeviceType m_deviceType = DeviceType::None;
  // One board type per board place, held as a plain int; the constructor fills all places with
  // None.
  QVariantList m_kp404Boards;
  // Indexed by board and then controller; true means the controller is on, and it starts false
  // everywhere.
  QVariantList m_dectCtrlState;
  // Same indexing as the states, with strings as entries; turnOffAllDect looks up the id to report
  // here.
  QVariantList m_dectCtrlId;
  QVariantList m_dectCtrlType;
  // Three levels deep: board, controller, lamp. The innermost entries are the colour names "white"
  // for lit and "grey" for dark.
  QVariantList m_dectButtonLeds;
  bool m_connected = false;
  bool m_deviceStarted = false;
  // One bool per input, false at first; m_gpo has the same form for the outputs.
  QVariantList m_gpi;
  QVariantList m_gpo;
  int m_inputSelect = 0;
  int m_deviceMode = 0;
  int m_nomLevel = 0;
  // Starts with three zeros, whereas m_leds403bp starts empty, so a reader of that list must cope
  // with no entries.
  QVariantList m_led{0, 0, 0};
  QString m_deviceFPIP = QStringLiteral("127.0.0.1");
  int m_deviceFPPort = 9070;
  int m_deviceTappedChannel = 0;
  QVariantList m_leds403bp;
  // Starts true, so the first call that emits rtpStreamStateChanged is one that sets false.
  bool m_rtpStreamState = true;
};

}  // namespace Kp4xx
