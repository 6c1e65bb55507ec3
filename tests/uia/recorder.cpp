// SPDX-License-Identifier: GPL-3.0-or-later
// A uiautomationcore.dll that records what a program's UI Automation provider hands over,
// for checking the Windows program under Wine, which has no UI Automation client. Loaded in
// place of Wine's own (WINEDLLOVERRIDES=uiautomationcore=n, this DLL in system32), it tells
// the program that a client is listening, and writes to the file that UIA_RECORDER_LOG
// names, one line a record, in UTF-8, fields parted by tabs:
//
//   tree-begin                         a WM_GETOBJECT for the root, as a client starts with
//   tree DEPTH TYPE NAME DESCRIPTION STATES VALUE
//                                      every element the root's fragments lead to, in order
//   tree-end
//   focus TYPE NAME                    UiaRaiseAutomationEvent, focus changed
//   event ID TYPE NAME                 UiaRaiseAutomationEvent, any other event
//   property ID TYPE NAME VALUE        UiaRaiseAutomationPropertyChangedEvent, the new value
//   notification KIND PROCESSING TEXT TYPE NAME
//                                      UiaRaiseNotificationEvent, and from which element
//
// TYPE is the control type's name (Button, RadioButton, ...), STATES a comma-separated list
// of disabled, focusable, focused, selected, offscreen, readonly. Tabs, line breaks and
// backslashes in a text are written as \t, \n, \r and \\.
//
// The provider is called from the program's own thread, as UI Automation would.
#include <windows.h>

#include <initguid.h> // the interfaces' ids are defined here

#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <cstdio>
#include <string>

// The patterns read here, as UI Automation declares them (the headers at hand lack them).
// Outside the anonymous namespace: there, with no class of this file deriving from them,
// the compiler may take their calls for unreachable.
MIDL_INTERFACE("c7935180-6fb3-4201-b174-7df73adbf64a")
IValueProvider : public IUnknown
{
public:
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR * value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL * readOnly) = 0;
};
const IID IidValueProvider = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};

MIDL_INTERFACE("2acad808-b2d4-452d-a407-91ff1ad167b2")
ISelectionItemProvider : public IUnknown
{
public:
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL * selected) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple *
                                                             *container) = 0;
};
const IID IidSelectionItemProvider = {
    0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};

namespace {

constexpr LPARAM UiaRootObjectId = -25;
constexpr int NotificationProcessingCount = 5;
const char *const NotificationKinds[] = {"ItemAdded", "ItemRemoved", "ActionCompleted",
                                         "ActionAborted", "Other"};
const char *const NotificationProcessings[NotificationProcessingCount] = {
    "ImportantAll", "ImportantMostRecent", "All", "MostRecent", "CurrentThenMostRecent"};

const char *controlTypeName(int id)
{
    static const char *const names[] = {
        "Button",      "Calendar",    "CheckBox",  "ComboBox", "Edit",     "Hyperlink",
        "Image",       "ListItem",    "List",      "Menu",     "MenuBar",  "MenuItem",
        "ProgressBar", "RadioButton", "ScrollBar", "Slider",   "Spinner",  "StatusBar",
        "Tab",         "TabItem",     "Text",      "ToolBar",  "ToolTip",  "Tree",
        "TreeItem",    "Custom",      "Group",     "Thumb",    "DataGrid", "DataItem",
        "Document",    "SplitButton", "Window",    "Pane",     "Header",   "HeaderItem",
        "Table",       "TitleBar",    "Separator"};
    const int index = id - UIA_ButtonControlTypeId;
    return index >= 0 && index < int(sizeof names / sizeof *names) ? names[index] : "Unknown";
}

std::string utf8(const wchar_t *text, int length = -1)
{
    if (!text) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty()) {
        out.pop_back(); // the terminating zero
    }
    return out;
}

// A text as one field of a line.
std::string field(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string field(BSTR text) { return field(utf8(text, text ? int(SysStringLen(text)) : 0)); }

void record(const std::string &line)
{
    static FILE *log = [] {
        wchar_t path[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(L"UIA_RECORDER_LOG", path, MAX_PATH);
        return length > 0 && length < MAX_PATH ? _wfopen(path, L"ab") : nullptr;
    }();
    if (log) {
        std::fwrite(line.data(), 1, line.size(), log);
        std::fputc('\n', log);
        std::fflush(log); // the check reads the log while the program runs
    }
}

std::string text(IRawElementProviderSimple *element, PROPERTYID property)
{
    VARIANT value;
    VariantInit(&value);
    std::string out;
    if (SUCCEEDED(element->GetPropertyValue(property, &value)) && value.vt == VT_BSTR) {
        out = field(value.bstrVal);
    }
    VariantClear(&value);
    return out;
}

// A property that is true; false when unset, as UI Automation takes it.
bool flag(IRawElementProviderSimple *element, PROPERTYID property)
{
    VARIANT value;
    VariantInit(&value);
    const bool set = SUCCEEDED(element->GetPropertyValue(property, &value)) &&
                     value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
    VariantClear(&value);
    return set;
}

std::string controlType(IRawElementProviderSimple *element)
{
    VARIANT value;
    VariantInit(&value);
    std::string out = "None";
    if (SUCCEEDED(element->GetPropertyValue(UIA_ControlTypePropertyId, &value)) &&
        value.vt == VT_I4) {
        out = controlTypeName(value.lVal);
    }
    VariantClear(&value);
    return out;
}

template <typename Pattern>
Pattern *pattern(IRawElementProviderSimple *element, PATTERNID id, const IID &iid)
{
    IUnknown *unknown = nullptr;
    Pattern *out = nullptr;
    if (SUCCEEDED(element->GetPatternProvider(id, &unknown)) && unknown) {
        if (FAILED(unknown->QueryInterface(iid, reinterpret_cast<void **>(&out)))) {
            out = nullptr;
        }
        unknown->Release();
    }
    return out;
}

std::string who(IRawElementProviderSimple *element)
{
    if (!element) {
        return "None\t";
    }
    return controlType(element) + '\t' + text(element, UIA_NamePropertyId);
}

void describeTree(IRawElementProviderSimple *element, int depth)
{
    std::string states;
    const auto state = [&states](bool on, const char *name) {
        if (on) {
            states += (states.empty() ? "" : ",") + std::string(name);
        }
    };
    state(!flag(element, UIA_IsEnabledPropertyId), "disabled");
    state(flag(element, UIA_IsKeyboardFocusablePropertyId), "focusable");
    state(flag(element, UIA_HasKeyboardFocusPropertyId), "focused");
    std::string value;
    if (auto *selectionItem = pattern<ISelectionItemProvider>(element, UIA_SelectionItemPatternId,
                                                              IidSelectionItemProvider)) {
        BOOL selected = FALSE;
        state(SUCCEEDED(selectionItem->get_IsSelected(&selected)) && selected, "selected");
        selectionItem->Release();
    }
    state(flag(element, UIA_IsOffscreenPropertyId), "offscreen");
    if (auto *valueProvider =
            pattern<IValueProvider>(element, UIA_ValuePatternId, IidValueProvider)) {
        BOOL readOnly = FALSE;
        state(SUCCEEDED(valueProvider->get_IsReadOnly(&readOnly)) && readOnly, "readonly");
        BSTR text = nullptr;
        if (SUCCEEDED(valueProvider->get_Value(&text))) {
            value = field(text);
        }
        SysFreeString(text);
        valueProvider->Release();
    }
    record("tree\t" + std::to_string(depth) + '\t' + who(element) + '\t' +
           text(element, UIA_FullDescriptionPropertyId) + '\t' + states + '\t' + value);

    IRawElementProviderFragment *fragment = nullptr;
    if (FAILED(element->QueryInterface(IID_IRawElementProviderFragment,
                                       reinterpret_cast<void **>(&fragment)))) {
        return;
    }
    IRawElementProviderFragment *child = nullptr;
    fragment->Navigate(NavigateDirection_FirstChild, &child);
    fragment->Release();
    while (child) {
        IRawElementProviderSimple *simple = nullptr;
        if (SUCCEEDED(child->QueryInterface(IID_IRawElementProviderSimple,
                                            reinterpret_cast<void **>(&simple)))) {
            describeTree(simple, depth + 1);
            simple->Release();
        }
        IRawElementProviderFragment *next = nullptr;
        child->Navigate(NavigateDirection_NextSibling, &next);
        child->Release();
        child = next;
    }
}

std::string variantText(const VARIANT &value)
{
    switch (value.vt) {
    case VT_BSTR:
        return field(value.bstrVal);
    case VT_I4:
        return std::to_string(value.lVal);
    case VT_R8:
        return std::to_string(value.dblVal);
    case VT_BOOL:
        return value.boolVal != VARIANT_FALSE ? "true" : "false";
    case VT_EMPTY:
        return {};
    default:
        return "vt" + std::to_string(value.vt);
    }
}

} // namespace

extern "C" {

__declspec(dllexport) BOOL WINAPI UiaClientsAreListening() { return TRUE; }

// A client asks a window for its provider: the whole tree it leads to is recorded.
__declspec(dllexport) LRESULT WINAPI
    UiaReturnRawElementProvider(HWND, WPARAM, LPARAM lParam, IRawElementProviderSimple *root)
{
    if (lParam == UiaRootObjectId && root) {
        record("tree-begin");
        describeTree(root, 0);
        record("tree-end");
    }
    return 0;
}

__declspec(dllexport) HRESULT WINAPI
    UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple **provider)
{
    if (provider) {
        *provider = nullptr;
    }
    return E_NOTIMPL;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseAutomationEvent(IRawElementProviderSimple *provider, EVENTID id)
{
    if (id == UIA_AutomationFocusChangedEventId) {
        record("focus\t" + who(provider));
    } else {
        record("event\t" + std::to_string(id) + '\t' + who(provider));
    }
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple *provider, PROPERTYID id,
                                           VARIANT, VARIANT newValue)
{
    record("property\t" + std::to_string(id) + '\t' + who(provider) + '\t' + variantText(newValue));
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IRawElementProviderSimple *provider, int kind, int processing,
                              BSTR displayString, BSTR)
{
    const bool known = kind >= 0 &&
                       kind < int(sizeof NotificationKinds / sizeof *NotificationKinds) &&
                       processing >= 0 && processing < NotificationProcessingCount;
    record("notification\t" +
           (known
                ? std::string(NotificationKinds[kind]) + '\t' + NotificationProcessings[processing]
                : std::to_string(kind) + '\t' + std::to_string(processing)) +
           '\t' + field(displayString) + '\t' + who(provider));
    return S_OK;
}

} // extern "C"
