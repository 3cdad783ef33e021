// The trunk as the trunks screen edits it: a state object that QML owns, over a data object
// (title, channels, mode ...) with its two side objects and read-only link-state objects. Each
// editable object keeps its own copy and compares it with the trunk's entry; apply sends the whole
// configuration through the data editor. The children read the entry only through the state
// object, so once the entry is gone nothing in the tree reads it again. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <memory>

#include "ui/data/TolBaseObject.h"
#include "ui/settings/TrunkRecords.h"

namespace TolVoder::Ui {

class TrunkStateEntry;
class TrunkStateObject;

class TrunkDataSideYObject : public TolEditableObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TrunkDataSideYObject is made by its trunk object.")
  Q_PROPERTY(QString aServerIpAddr0 READ aServerIpAddr0 WRITE setAServerIpAddr0 NOTIFY aServerIpAddr0Changed)
  Q_PROPERTY(QString aServerIpAddr1 READ aServerIpAddr1 WRITE setAServerIpAddr1 NOTIFY aServerIpAddr1Changed)
  Q_PROPERTY(uint aServerTcpPort READ aServerTcpPort WRITE setAServerTcpPort NOTIFY aServerTcpPortChanged)
  Q_PROPERTY(QString bServerIpAddr0 READ bServerIpAddr0 WRITE setBServerIpAddr0 NOTIFY bServerIpAddr0Changed)
  Q_PROPERTY(QString bServerIpAddr1 READ bServerIpAddr1 WRITE setBServerIpAddr1 NOTIFY bServerIpAddr1Changed)
  Q_PROPERTY(uint bServerTcpPort READ bServerTcpPort WRITE setBServerTcpPort NOTIFY bServerTcpPortChanged)
  Q_PROPERTY(bool serverSecureTCP READ serverSecureTCP WRITE setServerSecureTCP NOTIFY serverSecureTCPChanged)

 public:
  TrunkDataSideYObject(IUiDataEditor& editor, const TrunkStateObject& root, const TrunkSideDataY& data);

  QString getTitle() const override { return {}; }
  quint64 entryPtr() const override { return 0; }
  QString id() const override { return {}; }
  EntryType type() const override { return EntryType::TrunkSideY; }
  int applyChanges(bool) override { return -1; }
  void resetChanges() override;

  // The entry's side the copy is compared with; null once the entry is gone.
  virtual const TrunkSideDataY* GetRefSideData() const;
  const TrunkSideDataY& getEditTrunkSideDataY() const { return m_edit; }
  // The server changed the entry's side from `before`: each server field it changed takes the new
  // value, the others keep their edits; modified then says whether an edit is left.
  void FollowServers(const TrunkSideDataY& before);
  // Whether the copy holds an edit the entry does not have.
  virtual bool EditDiffers() const;

  QString aServerIpAddr0() const { return m_edit.aServerIpAddr0; }
  QString aServerIpAddr1() const { return m_edit.aServerIpAddr1; }
  uint aServerTcpPort() const { return m_edit.aServerTcpPort; }
  QString bServerIpAddr0() const { return m_edit.bServerIpAddr0; }
  QString bServerIpAddr1() const { return m_edit.bServerIpAddr1; }
  uint bServerTcpPort() const { return m_edit.bServerTcpPort; }
  bool serverSecureTCP() const { return m_edit.serverSecureTCP; }

 public slots:
  void setAServerIpAddr0(const QString& value);
  void setAServerIpAddr1(const QString& value);
  void setAServerTcpPort(uint value);
  void setBServerIpAddr0(const QString& value);
  void setBServerIpAddr1(const QString& value);
  void setBServerTcpPort(uint value);
  void setServerSecureTCP(bool value);
  void setModifiedSlot(bool modified) { doSetModified(modified); }

 signals:
  void aServerIpAddr0Changed();
  void aServerIpAddr1Changed();
  void aServerTcpPortChanged();
  void bServerIpAddr0Changed();
  void bServerIpAddr1Changed();
  void bServerTcpPortChanged();
  void serverSecureTCPChanged();
  void setModified(bool modified);

 protected:
  const TrunkStateEntry* Entry() const;
  // Each server field of the entry that differs from the copy replaces it; with `before`, only
  // the fields the server changed since then.
  void TakeServers(const TrunkSideDataY* before);

 private:
  template <class T>
  void Set(T TrunkSideDataY::*field, const T& value, void (TrunkDataSideYObject::*changed)());

  const TrunkStateObject& m_root;
  TrunkSideDataY m_edit;
};

class TrunkDataSideXObject : public TrunkDataSideYObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TrunkDataSideXObject is made by its trunk object.")
  Q_PROPERTY(QString trunkIpAddrA0 READ trunkIpAddrA0 WRITE setTrunkIpAddrA0 NOTIFY trunkIpAddrA0Changed)
  Q_PROPERTY(QString trunkIpAddrA1 READ trunkIpAddrA1 WRITE setTrunkIpAddrA1 NOTIFY trunkIpAddrA1Changed)
  Q_PROPERTY(QString trunkIpAddrB0 READ trunkIpAddrB0 WRITE setTrunkIpAddrB0 NOTIFY trunkIpAddrB0Changed)
  Q_PROPERTY(QString trunkIpAddrB1 READ trunkIpAddrB1 WRITE setTrunkIpAddrB1 NOTIFY trunkIpAddrB1Changed)

 public:
  TrunkDataSideXObject(IUiDataEditor& editor, const TrunkStateObject& root, const TrunkSideDataX& data);

  EntryType type() const override { return EntryType::TrunkSideX; }
  void resetChanges() override;
  const TrunkSideDataY* GetRefSideData() const override;
  const TrunkSideDataX& getEditTrunkSideDataX() const { return m_editX; }
  // As FollowServers, for the trunk addresses too.
  void FollowEntry(const TrunkSideDataX& before);
  bool EditDiffers() const override;

  QString trunkIpAddrA0() const { return m_editX.trunkIpAddrA0; }
  QString trunkIpAddrA1() const { return m_editX.trunkIpAddrA1; }
  QString trunkIpAddrB0() const { return m_editX.trunkIpAddrB0; }
  QString trunkIpAddrB1() const { return m_editX.trunkIpAddrB1; }

 public slots:
  void setTrunkIpAddrA0(const QString& address);
  void setTrunkIpAddrA1(const QString& address);
  void setTrunkIpAddrB0(const QString& address);
  void setTrunkIpAddrB1(const QString& address);

 signals:
  void trunkIpAddrA0Changed();
  void trunkIpAddrA1Changed();
  void trunkIpAddrB0Changed();
  void trunkIpAddrB1Changed();

 private:
  void SetAddress(QString TrunkSideDataX::*field, const QString& value, void (TrunkDataSideXObject::*changed)());
  // As TakeServers, for the trunk addresses.
  void TakeAddresses(const TrunkSideDataX* before);

  TrunkSideDataX m_editX;  // the servers as taken at construction; the trunk addresses edited
};

class TrunkDataObject : public TolEditableObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TrunkDataObject is made by its trunk object.")
  Q_PROPERTY(QString uniqueId READ uniqueId WRITE setUniqueId NOTIFY uniqueIdChanged)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
  Q_PROPERTY(uint numOfChannels READ numOfChannels WRITE setNumOfChannels NOTIFY numOfChannelsChanged)
  Q_PROPERTY(bool trunkEnabled READ trunkEnabled WRITE setTrunkEnabled NOTIFY trunkEnabledChanged)
  Q_PROPERTY(TolvaneCommon::Ui::TrunkOperationMode operationMode READ operationMode WRITE setOperationMode NOTIFY
                 operationModeChanged)
  Q_PROPERTY(TolVoder::Ui::TrunkDataSideYObject* sideY READ sideY CONSTANT)
  Q_PROPERTY(TolVoder::Ui::TrunkDataSideXObject* sideX READ sideX CONSTANT)

 public:
  TrunkDataObject(IUiDataEditor& editor, const TrunkStateObject& root);
  ~TrunkDataObject() override;

  QString getTitle() const override;
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::TrunkData; }
  int applyChanges(bool reset_on_failure) override;
  void resetChanges() override;

  const TrunkData& getEditTrunkData() const { return m_edit; }
  // The server changed the entry from `before`: the fields it changed take the new values, the
  // others (the sides' too) keep their edits; modified then says whether an edit is left.
  void FollowEntry(const TrunkData& before);
  TrunkDataSideYObject* sideY() const { return m_sideY.get(); }
  TrunkDataSideXObject* sideX() const { return m_sideX.get(); }

  QString uniqueId() const { return m_edit.uniqueId; }
  QString title() const { return m_edit.title; }
  QString comment() const { return m_edit.comment; }
  uint numOfChannels() const { return static_cast<uint>(m_edit.numOfChannels); }
  bool trunkEnabled() const { return m_edit.enabled; }
  TolvaneCommon::Ui::TrunkOperationMode operationMode() const { return m_edit.operationMode; }

 public slots:
  void setUniqueId(const QString& value);
  void setTitle(const QString& value);
  void setComment(const QString& value);
  void setNumOfChannels(uint value);
  void setTrunkEnabled(bool value);
  void setOperationMode(TolvaneCommon::Ui::TrunkOperationMode value);
  void setModifiedSlot(bool modified);

 signals:
  void uniqueIdChanged();
  void titleChanged();
  void commentChanged();
  void numOfChannelsChanged();
  void trunkEnabledChanged();
  void operationModeChanged();
  void setModified(bool modified);

 protected:
  void ApplyAccepted() override;

 private:
  template <class T>
  void Set(T TrunkData::*field, const T& value, void (TrunkDataObject::*changed)());
  // Each field of the entry that differs from the copy replaces it, the sides' included; with
  // `before`, only the fields the server changed since then.
  void TakeFromEntry(const TrunkData* before);

  const TrunkStateObject& m_root;
  TrunkData m_edit;
  std::unique_ptr<TrunkDataSideYObject> m_sideY;
  std::unique_ptr<TrunkDataSideXObject> m_sideX;
};

class TrunkSideStatusObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TrunkSideStatusObject is made by its trunk object.")
  Q_PROPERTY(
      TolvaneCommon::Ui::DeviceConnectionState overallLinkState READ overallLinkState NOTIFY overallLinkStateChanged)
  Q_PROPERTY(TolvaneCommon::Ui::DeviceConnectionState linkStateA1 READ linkStateA1 NOTIFY linkStateA1Changed)
  Q_PROPERTY(TolvaneCommon::Ui::DeviceConnectionState linkStateA2 READ linkStateA2 NOTIFY linkStateA2Changed)
  Q_PROPERTY(TolvaneCommon::Ui::DeviceConnectionState linkStateB1 READ linkStateB1 NOTIFY linkStateB1Changed)
  Q_PROPERTY(TolvaneCommon::Ui::DeviceConnectionState linkStateB2 READ linkStateB2 NOTIFY linkStateB2Changed)

 public:
  enum class Side { X = 0, Y = 1 };
  using State = TolvaneCommon::Ui::DeviceConnectionState;

  TrunkSideStatusObject(const TrunkStateObject& root, Side side) : m_root(root), m_side(side) {}

  // NotConfigured once the entry is gone.
  State overallLinkState() const { return Read(&TrunkSideStatus::overallLinkState); }
  State linkStateA1() const { return Read(&TrunkSideStatus::linkStateA1); }
  State linkStateA2() const { return Read(&TrunkSideStatus::linkStateA2); }
  State linkStateB1() const { return Read(&TrunkSideStatus::linkStateB1); }
  State linkStateB2() const { return Read(&TrunkSideStatus::linkStateB2); }
  void EmitAll();

 signals:
  void overallLinkStateChanged();
  void linkStateA1Changed();
  void linkStateA2Changed();
  void linkStateB1Changed();
  void linkStateB2Changed();

 private:
  State Read(State TrunkSideStatus::*field) const;

  const TrunkStateObject& m_root;
  Side m_side;
};

class TrunkStatusObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TrunkStatusObject is made by its trunk object.")
  Q_PROPERTY(TolVoder::Ui::TrunkSideStatusObject* xStatus READ xStatus CONSTANT)
  Q_PROPERTY(TolVoder::Ui::TrunkSideStatusObject* yStatus READ yStatus CONSTANT)

 public:
  explicit TrunkStatusObject(const TrunkStateObject& root);

  TrunkSideStatusObject* xStatus() const { return m_x.get(); }
  TrunkSideStatusObject* yStatus() const { return m_y.get(); }

 private:
  std::unique_ptr<TrunkSideStatusObject> m_x;
  std::unique_ptr<TrunkSideStatusObject> m_y;
};

class TrunkStateObject : public TolEditableObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("TrunkStateObject is made by the trunks model.")
  Q_PROPERTY(TolVoder::Ui::TrunkStatusObject* statusObj READ statusObj CONSTANT)
  Q_PROPERTY(TolVoder::Ui::TrunkDataObject* dataObj READ dataObj CONSTANT)

 public:
  TrunkStateObject(IUiDataEditor& editor, const TrunkStateEntry& entry);
  ~TrunkStateObject() override;

  QString getTitle() const override;
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::TrunkState; }
  Q_INVOKABLE int applyChanges(bool reset_on_failure) override;
  Q_INVOKABLE void resetChanges() override;

  TrunkStatusObject* statusObj() const { return m_status.get(); }
  TrunkDataObject* dataObj() const { return m_data.get(); }

  // The entry while this object is valid and the entry lives; null otherwise. Every object of
  // the tree reads the trunk through here.
  const TrunkStateEntry* LiveEntry() const { return valid() ? m_entry : nullptr; }
  // The entry goes: the whole tree turns invalid now and hears validChanged from the event loop.
  void Detach();
  // The server changed the entry from `before`: what it changed is shown, the other unsaved edits
  // stay, and the link states are read again.
  void FollowEntry(const TrunkData& before);

 public slots:
  void setModifiedSlot(bool modified) { doSetModified(modified); }

 private:
  const TrunkStateEntry* m_entry;
  std::unique_ptr<TrunkStatusObject> m_status;
  std::unique_ptr<TrunkDataObject> m_data;
};

}  // namespace TolVoder::Ui
