<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Main</name>
    <message>
        <source>Tolvane Administrator</source>
        <translation>Администратор Tolvane</translation>
    </message>
    <message>
        <source>Loading data...</source>
        <translation>Загрузка данных...</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>The session was ended by the server</source>
        <translation>Сеанс завершён сервером</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <source>Log in</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Server connection</source>
        <translation>Подключение к серверу</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Waiting for an active server...</source>
        <translation>Ожидание активного сервера...</translation>
    </message>
    <message>
        <source>CapsLock is ON</source>
        <translation>Включён CapsLock</translation>
    </message>
</context>
<context>
    <name>ServerLabels</name>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Standby</source>
        <translation>Резерв</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Неактивен</translation>
    </message>
    <message>
        <source>Server A: </source>
        <translation>Сервер A: </translation>
    </message>
    <message>
        <source>Server B: </source>
        <translation>Сервер B: </translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Выйти</translation>
    </message>
</context>
<context>
    <name>WorkArea</name>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::QmlBridge</name>
    <message>
        <source>Authentication error</source>
        <translation>Ошибка аутентификации</translation>
    </message>
    <message>
        <source>Loading error</source>
        <translation>Ошибка загрузки</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>TolVoder::Ui::IntercomDataManager</name>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Connection In Lvl</source>
        <translation>Уровень входа соединения</translation>
    </message>
    <message>
        <source>Conn. In Lvl</source>
        <translation>Вх. соед.</translation>
    </message>
    <message>
        <source>Connection Out Lvl</source>
        <translation>Уровень выхода соединения</translation>
    </message>
    <message>
        <source>Conn. Out Lvl</source>
        <translation>Вых. соед.</translation>
    </message>
    <message>
        <source>Volume indicator</source>
        <translation>Индикатор громкости</translation>
    </message>
    <message>
        <source>Vol</source>
        <translation>Гр.</translation>
    </message>
    <message>
        <source>Vu text</source>
        <translation>Текст индикатора</translation>
    </message>
    <message>
        <source>Test Mode</source>
        <translation>Тестовый режим</translation>
    </message>
    <message>
        <source>Pfl type</source>
        <translation>Тип PFL</translation>
    </message>
    <message>
        <source>Specific icon</source>
        <translation>Значок</translation>
    </message>
    <message>
        <source>Work error</source>
        <translation>Ошибка работы</translation>
    </message>
    <message>
        <source>Work error description</source>
        <translation>Описание ошибки работы</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Abonent Controlled</source>
        <translation>Абонент под управлением</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>Noise Gate Enabled</source>
        <translation>Шумоподавитель включен</translation>
    </message>
    <message>
        <source>Noise Gate Threshold</source>
        <translation>Порог шумоподавителя</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Noise Gate</source>
        <translation>Шумоподавитель</translation>
    </message>
    <message>
        <source>RTP</source>
        <translation>RTP</translation>
    </message>
    <message>
        <source>Abonents count</source>
        <translation>Число абонентов</translation>
    </message>
    <message>
        <source>Abonents</source>
        <translation>Абоненты</translation>
    </message>
    <message>
        <source>Device enabled</source>
        <translation>Устройство включено</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Software ver.</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>Firmware ver.</source>
        <translation>Версия прошивки</translation>
    </message>
    <message>
        <source>Front panel ver.</source>
        <translation>Версия передней панели</translation>
    </message>
    <message>
        <source>FP ver.</source>
        <translation>Версия ПП</translation>
    </message>
    <message>
        <source>Custom buffer</source>
        <translation>Свой буфер</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>Буфер</translation>
    </message>
    <message>
        <source>Device always has one abonent</source>
        <translation>У устройства всегда один абонент</translation>
    </message>
    <message>
        <source>Connection state</source>
        <translation>Состояние подключения</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connection A1</source>
        <translation>Подключение A1</translation>
    </message>
    <message>
        <source>Connection A2</source>
        <translation>Подключение A2</translation>
    </message>
    <message>
        <source>Connection B1</source>
        <translation>Подключение B1</translation>
    </message>
    <message>
        <source>Connection B2</source>
        <translation>Подключение B2</translation>
    </message>
    <message>
        <source>RTP Port</source>
        <translation>Порт RTP</translation>
    </message>
    <message>
        <source>MAC-address (Net 1)</source>
        <translation>MAC-адрес (сеть 1)</translation>
    </message>
    <message>
        <source>MAC-address (Net 2)</source>
        <translation>MAC-адрес (сеть 2)</translation>
    </message>
    <message>
        <source>Active page</source>
        <translation>Активная страница</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Стр.</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Заставка</translation>
    </message>
    <message>
        <source>Forced screensaver</source>
        <translation>Принудительная заставка</translation>
    </message>
    <message>
        <source>Headset</source>
        <translation>Гарнитура</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Пропущенный вызов</translation>
    </message>
    <message>
        <source>Allow headset switch</source>
        <translation>Переключение гарнитуры</translation>
    </message>
    <message>
        <source>Speaker volume</source>
        <translation>Громкость динамика</translation>
    </message>
    <message>
        <source>Microphone sensitivity</source>
        <translation>Чувствительность микрофона</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вх.</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Вых.</translation>
    </message>
    <message>
        <source>Abonent enabled</source>
        <translation>Абонент включен</translation>
    </message>
    <message>
        <source>Abonent channel screens per page</source>
        <translation>Экранов каналов абонента на странице</translation>
    </message>
    <message>
        <source>Auto mute</source>
        <translation>Автоотключение микрофона</translation>
    </message>
    <message>
        <source>Matrix group</source>
        <translation>Группа матрицы</translation>
    </message>
    <message>
        <source>MTX group</source>
        <translation>Гр. МТХ</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Входной уровень</translation>
    </message>
    <message>
        <source>Slot type</source>
        <translation>Тип слота</translation>
    </message>
    <message>
        <source>Slot name</source>
        <translation>Имя слота</translation>
    </message>
    <message>
        <source>Free slot type</source>
        <translation>Тип свободного слота</translation>
    </message>
    <message>
        <source>Group Description</source>
        <translation>Описание группы</translation>
    </message>
    <message>
        <source>Icom connection type</source>
        <translation>Тип соединения</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Subtype</source>
        <translation>Подтип</translation>
    </message>
    <message>
        <source>RM Name</source>
        <translation>Имя RM</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокировано</translation>
    </message>
    <message>
        <source>Opposite title</source>
        <translation>Название партнера</translation>
    </message>
    <message>
        <source>Abonent state</source>
        <translation>Состояние абонента</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Сост.</translation>
    </message>
    <message>
        <source>Partner state</source>
        <translation>Состояние партнера</translation>
    </message>
    <message>
        <source>Partner</source>
        <translation>Партнер</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Речь</translation>
    </message>
    <message>
        <source>Switch state</source>
        <translation>Переключение</translation>
    </message>
    <message>
        <source>Tap</source>
        <translation>Отвод</translation>
    </message>
    <message>
        <source>In gain</source>
        <translation>Усиление входа</translation>
    </message>
    <message>
        <source>Out gain</source>
        <translation>Усиление выхода</translation>
    </message>
    <message>
        <source>Diagnostic state</source>
        <translation>Состояние диагностики</translation>
    </message>
    <message>
        <source>Diag.</source>
        <translation>Диагн.</translation>
    </message>
    <message>
        <source>Device id is not supported in automation: %1</source>
        <translation>Идентификатор устройства не поддерживается в автоматизации: %1</translation>
    </message>
    <message>
        <source>Abonent id is not supported in automation: %1</source>
        <translation>Идентификатор абонента не поддерживается в автоматизации: %1</translation>
    </message>
    <message>
        <source>Ignoring device with unrecognized type: %1</source>
        <translation>Устройство неизвестного типа пропущено: %1</translation>
    </message>
    <message>
        <source>Created device already exists, ignoring: %1</source>
        <translation>Созданное устройство уже существует, пропущено: %1</translation>
    </message>
    <message>
        <source>Abonent ID %1 linked by trunk abonent ID %2 not found</source>
        <translation>Абонент %1, связанный с абонентом транка %2, не найден</translation>
    </message>
    <message>
        <source>Data inconsistency detected: %1. Data model reconstruction initiated.</source>
        <translation>Обнаружено рассогласование данных: %1. Начато перестроение модели данных.</translation>
    </message>
</context>
<context>
    <name>AbonentSearchMenu</name>
    <message>
        <source>Filter device by title</source>
        <translation>Фильтр устройств по названию</translation>
    </message>
</context>
<context>
    <name>ApplyUnsavedDialog</name>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <source>Apply unsaved changes?</source>
        <translation>Применить несохранённые изменения?</translation>
    </message>
</context>
<context>
    <name>ConfirmDeviceDisableDialog</name>
    <message>
        <source>Disable device</source>
        <translation>Отключение устройства</translation>
    </message>
    <message>
        <source>Please confirm disabling device ID: </source>
        <translation>Подтвердите отключение устройства с ID: </translation>
    </message>
</context>
<context>
    <name>ConfirmMultipleDeviceDisableDialog</name>
    <message>
        <source>Disable devices</source>
        <translation>Отключение устройств</translation>
    </message>
    <message>
        <source>Please confirm disabling device IDs: %1</source>
        <translation>Подтвердите отключение устройств с ID: %1</translation>
    </message>
</context>
<context>
    <name>CsvFileDialog</name>
    <message>
        <source>Export displayed devices to CSV file</source>
        <translation>Экспорт отображаемых устройств в файл CSV</translation>
    </message>
    <message>
        <source>Export all devices to CSV file</source>
        <translation>Экспорт всех устройств в файл CSV</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Comma separated values file (*.csv)</source>
        <translation>Файл значений, разделённых запятыми (*.csv)</translation>
    </message>
</context>
<context>
    <name>CustomFilterControl</name>
    <message>
        <source>&lt;blank&gt;</source>
        <translation>&lt;пусто&gt;</translation>
    </message>
</context>
<context>
    <name>DateTimePicker</name>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
</context>
<context>
    <name>DateTimePickerPopup</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>DateTimeValidateField</name>
    <message>
        <source>YYYY-MM-DD HH:MM:SS</source>
        <translation>ГГГГ-ММ-ДД ЧЧ:ММ:СС</translation>
    </message>
</context>
<context>
    <name>DeviceEnableDisableButton</name>
    <message>
        <source>Disable</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
</context>
<context>
    <name>FullscreenButton</name>
    <message>
        <source>Fullscreen exit</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Полноэкранный режим</translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>ItemSelectListView</name>
    <message>
        <source>Select All</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Снять все</translation>
    </message>
</context>
<context>
    <name>LogoutButton</name>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
</context>
<context>
    <name>MatrixLogoutButton</name>
    <message>
        <source>Logout</source>
        <translation>Выйти</translation>
    </message>
</context>
<context>
    <name>ObjectConnectionIndicatorWithLabel</name>
    <message>
        <source>Connected</source>
        <translation>Подключен</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не подключен</translation>
    </message>
    <message>
        <source>Not configured</source>
        <translation>Не настроен</translation>
    </message>
</context>
<context>
    <name>ResetTestModesDialog</name>
    <message>
        <source>There are abonents for which test modes are enabled. Reset these modes?</source>
        <translation>Есть абоненты, для которых включены тестовые режимы. Сбросить эти режимы?</translation>
    </message>
</context>
<context>
    <name>RtpStateRow</name>
    <message>
        <source>Client</source>
        <translation>Клиент</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
</context>
<context>
    <name>SearchControls</name>
    <message>
        <source>Case sensitive</source>
        <translation>Учитывать регистр</translation>
    </message>
    <message>
        <source>Match whole word</source>
        <translation>Слово целиком</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>SearchRow</name>
    <message>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>TableXlsxExport</name>
    <message>
        <source>An export is still running.</source>
        <translation>Экспорт ещё выполняется.</translation>
    </message>
    <message>
        <source>The export could not be started.</source>
        <translation>Не удалось начать экспорт.</translation>
    </message>
    <message>
        <source>The export failed.</source>
        <translation>Экспорт не удался.</translation>
    </message>
    <message>
        <source>Exporting into .xlsx file...</source>
        <translation>Экспорт в файл .xlsx...</translation>
    </message>
    <message>
        <source>Export into .xlsx file</source>
        <translation>Экспорт в файл .xlsx</translation>
    </message>
</context>
<context>
    <name>TreeColumnsMenu</name>
    <message>
        <source>Change columns...</source>
        <translation>Изменить столбцы...</translation>
    </message>
    <message>
        <source>Hide column</source>
        <translation>Скрыть столбец</translation>
    </message>
    <message>
        <source>Show channel slots</source>
        <translation>Показывать слоты каналов</translation>
    </message>
    <message>
        <source>Occupied</source>
        <translation>Занятые</translation>
    </message>
    <message>
        <source>No empty page</source>
        <translation>Без пустых страниц</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Export of reports</source>
        <translation>Экспорт отчётов</translation>
    </message>
    <message>
        <source>Devices ...</source>
        <translation>Устройства ...</translation>
    </message>
    <message>
        <source>Abonents ...</source>
        <translation>Абоненты ...</translation>
    </message>
    <message>
        <source>Slots ...</source>
        <translation>Слоты ...</translation>
    </message>
</context>
<context>
    <name>XlsxFileDialog</name>
    <message>
        <source>Export into .xlsx file</source>
        <translation>Экспорт в файл .xlsx</translation>
    </message>
    <message>
        <source>Export all records to xlsx file</source>
        <translation>Экспорт всех записей в файл xlsx</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Microsoft Excel Open Xml Spreadsheet (*.xlsx)</source>
        <translation>Электронная таблица Microsoft Excel Open XML (*.xlsx)</translation>
    </message>
</context>
<context>
    <name>InterchannelEchoCancellerConfigModel</name>
    <message>
        <source>Useful sig. Abonent</source>
        <translation>Абонент полезного сигнала</translation>
    </message>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>In/Out</source>
        <translation>Вход/выход</translation>
    </message>
    <message>
        <source>Reference sig. Abonent</source>
        <translation>Абонент опорного сигнала</translation>
    </message>
    <message>
        <source>Ref abonent ID</source>
        <translation>ID опорного абонента</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка, мс</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>MailServersModel</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>UserAssignedName</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>SslTlsVersion</source>
        <translation>Версия SSL/TLS</translation>
    </message>
    <message>
        <source>The mail server settings were not sent: the mail-password key (MailPasswordKey in group Security) is not set</source>
        <translation>Настройки почтового сервера не отправлены: не задан ключ почтовых паролей (MailPasswordKey в группе Security)</translation>
    </message>
</context>
<context>
    <name>StateMachineEditPopup</name>
    <message>
        <source>Аdd </source>
        <translation>Добавить </translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>StateMachineEditArea</name>
    <message>
        <source>Result:</source>
        <translation>Результат:</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>Название устройства</translation>
    </message>
    <message>
        <source>Abonent Name</source>
        <translation>Название абонента</translation>
    </message>
    <message>
        <source>Automation ID</source>
        <translation>ID автоматизации</translation>
    </message>
    <message>
        <source>Connection State</source>
        <translation>Сост. подключения</translation>
    </message>
    <message>
        <source>SIP status</source>
        <translation>Статус SIP</translation>
    </message>
    <message>
        <source>GPIO number</source>
        <translation>Номер GPIO</translation>
    </message>
    <message>
        <source>ON / OFF</source>
        <translation>ON / OFF</translation>
    </message>
    <message>
        <source>Switch operation</source>
        <translation>Операция переключения</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>Server role</source>
        <translation>Роль сервера</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Mail server</source>
        <translation>Почтовый сервер</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Предмет</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Основное содержание</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
</context>
<context>
    <name>TestsArea</name>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Device not connected</source>
        <translation>Устройство не подключено</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Generator dBFS</source>
        <translation>Генератора dBFS</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Шагов</translation>
    </message>
</context>
<context>
    <name>AudioProcessingTabArea</name>
    <message>
        <source>Removal of extraneous signal</source>
        <translation>Удаление постороннего сигнала</translation>
    </message>
</context>
<context>
    <name>InterchannelEchoCancellerTabArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>Деактивировать</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Remove echo canceller item</source>
        <translation>Удаление элемента эхоподавителя</translation>
    </message>
    <message>
        <source>Please confirm removing echo canceller item</source>
        <translation>Подтвердите удаление эхоподавителя</translation>
    </message>
</context>
<context>
    <name>InterchannelEchoCancellerPropertiesArea</name>
    <message>
        <source>Useful sig. Abonent</source>
        <translation>Полезный сиг. Абонент</translation>
    </message>
    <message>
        <source>Abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>In/Out</source>
        <translation>Вход/Выход</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Reference sig. Abonent</source>
        <translation>Вычитаемый сиг. Абонент</translation>
    </message>
    <message>
        <source>Ref abonent ID</source>
        <translation>ID абонента</translation>
    </message>
    <message>
        <source>Delay, ms</source>
        <translation>Задержка сигнала, мс</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Активирован</translation>
    </message>
</context>
<context>
    <name>SinusDetectorTabArea</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Detector/generator freq</source>
        <translation>Частота детектора/генератора</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>Generator dBFS</source>
        <translation>Генератора dBFS</translation>
    </message>
</context>
<context>
    <name>SinusDetectorTableView</name>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Тон</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Петля</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Прием</translation>
    </message>
</context>
</TS>
