/*
 * Turns a run of the game into a text file of JSON lines and plays such a file back. While
 * recording, clock readings and clicks collect in the recorder and each physics step gathers them,
 * with the input and the frame length, into one held frame that is written at the next step.
 * Reading checks the lines in order and gives a Replay or throws a ReplayError. The player hands
 * that Replay out through the frame time source, Poll and the wall clock, and compares clicks and
 * clock readings at each physics step. Both sides need the wall clock in place from the start,
 * then Attach, the frames and Finish.
 */
#include "Replay.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "persistence/SaveFileNames.h"
#include "persistence/SaveSlot.h"
#include "scenes/GameSession.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// The position in this list is the number of the engine's pointer event type. PointersJson looks
// the word up by that number and LineReader::Pointers turns the position back into the type, so
// the order must follow the enum.
constexpr std::array<std::string_view, 4> POINTER_KINDS = {"down", "move", "up", "cancel"};
// The words EndReason can return. ReadEnd refuses any other, so a new reason has to be added in
// both places.
constexpr std::array<std::string_view, 4> END_REASONS = {"frames", "quit", "signal", "failed"};
// Some 500 years of frames at 60 a second: a larger count is a damaged end line.
constexpr long long MAX_FRAMES = 1'000'000'000'000;

// The files a run reads from its data folder; the rest (analytics, set-aside saves) it only writes.
std::vector<std::string> ReadFileNames() {
    std::vector<std::string> names;
    for (const std::string_view save : Persistence::SAVE_NAMES) {
        names.emplace_back(save);
        names.push_back(std::string(save) + std::string(Persistence::SaveSlot::BACKUP_SUFFIX));
    }
    names.emplace_back(engine::Storage::PREFERENCES_FILE);
    return names;
}

// Hex keeps any bytes (a damaged save included) inside a JSON string.
std::string ToHex(const std::string& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Without the cast a char above 0x7f may be negative, and the shift would give an index
        // outside DIGITS. Byte 0x2f gives '2' (47 >> 4 = 2) and then 'f' (47 & 15 = 15).
        const auto byte = static_cast<unsigned char>(c);
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 0xf]);
    }
    return text;
}

// The reverse of ToHex: "2f" becomes 2 * 16 + 15 = 47. An odd length or a character other than 0-9
// and a-f gives nullopt, capitals included, as ToHex writes none. Empty text is valid and gives an
// empty file.
std::optional<std::string> FromHex(const std::string& text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// std::in_range, which the browser build's library lacks.
template <class T> bool FitsIn(uint64_t number) {
    return number <= static_cast<uint64_t>(std::numeric_limits<T>::max());
}
// Splitting by sign keeps a negative number from being compared as unsigned. -1 fits int, since it
// is not below int's minimum, but never fits uint32_t, which is not signed.
template <class T> bool FitsIn(int64_t number) {
    if (number >= 0) {
        return FitsIn<T>(static_cast<uint64_t>(number));
    }
    return std::is_signed_v<T> && number >= static_cast<int64_t>(std::numeric_limits<T>::min());
}

// Marks the list types whose elements As must range-check one by one through Whole. Other lists,
// such as those of floats or strings, are left to the JSON library's conversion. A new list of
// whole numbers needs its own line here.
template <class T> constexpr bool IS_WHOLE_NUMBERS = false;
template <> constexpr bool IS_WHOLE_NUMBERS<std::vector<int>> = true;
template <> constexpr bool IS_WHOLE_NUMBERS<std::vector<int64_t>> = true;

// Reads one line's fields, each failure a ReplayError naming the file, the line and the field.
class LineReader {
public:
    // Keeps references to the file path and the object, so both must outlive the reader.
    // ReadReplay builds one per line, next to the object it reads.
    LineReader(const std::filesystem::path& file, long long line, const Json& object)
        : _file(file), _line(line), _object(object) {}

    // Marked noreturn because callers rely on the throw: As ends in a Fail with no value to
    // return, and the checks below read on as if their condition held.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ReplayError(_file.string() + " line " + std::to_string(_line) + ": " + what);
    }

    bool Has(const char* field) const { return _object.contains(field); }

    template <class T> T Get(const char* field) const {
        if (!Has(field)) {
            Fail(std::string("'") + field + "' is missing");
        }
        return As<T>(_object.at(field), field);
    }

    // The fallback stands in only for a field that is absent. A field that is there with an
    // unsuitable value still fails, so damage is not mistaken for a default.
    template <class T> T GetOr(const char* field, T fallback) const {
        return Has(field) ? As<T>(_object.at(field), field) : fallback;
    }

    // The branch is picked at compile time from T. bool counts as an integral type in C++, but
    // JSON true is not a number and Whole would refuse it, so bool goes to the library's
    // conversion.
    template <class T> T As(const Json& value, const char* field) const {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return Whole<T>(value, field);
        } else if constexpr (IS_WHOLE_NUMBERS<T>) {
            if (!value.is_array()) {
                Fail(std::string("'") + field + "' has the wrong type");
            }
            T numbers;
            numbers.reserve(value.size());
            for (const Json& element : value) {
                numbers.push_back(Whole<typename T::value_type>(element, field));
            }
            return numbers;
        } else {
            // The library's own exception carries neither file nor line, so it is turned into a
            // ReplayError here.
            try {
                return value.get<T>();
            } catch (const Json::exception&) {
                Fail(std::string("'") + field + "' has the wrong type");
            }
        }
    }

    // A whole number that fits T: the JSON library would convert 1e300 or 2^64 - 1 without a word.
    template <class T> T Whole(const Json& value, const char* field) const {
        // The unsigned test comes first because is_number_integer is also true for unsigned
        // values, and 2^64 - 1 read as int64_t would come out as -1 and seem to fit an int. A
        // number with a decimal point, even 3.0, is neither kind and is refused.
        const bool fits = value.is_number_unsigned()
                              ? FitsIn<T>(value.get<uint64_t>())
                              : value.is_number_integer() && FitsIn<T>(value.get<int64_t>());
        if (!fits) {
            Fail(std::string("'") + field + "' is not a whole number from " +
                 std::to_string(std::numeric_limits<T>::min()) + " to " +
                 std::to_string(std::numeric_limits<T>::max()));
        }
        return value.get<T>();
    }

    std::pair<int, int> Screen(const char* field) const {
        const auto size = Get<std::vector<int>>(field);
        if (size.size() != 2 || size[0] <= 0 || size[1] <= 0) {
            Fail(std::string("'") + field + "' is not a [width, height] of positive sizes");
        }
        return {size[0], size[1]};
    }

    std::vector<engine::PointerEvent> Pointers() const {
        std::vector<engine::PointerEvent> events;
        for (const Json& entry : Get<std::vector<Json>>("pointers")) {
            // The shape is checked before any element is converted: get on a wrong type would
            // throw the library's exception instead of a ReplayError. The id's range is left to
            // Whole and the check against MAX_POINTERS.
            if (!entry.is_array() || entry.size() != 4 || !entry[0].is_string() ||
                !entry[1].is_number_integer() || !entry[2].is_number() || !entry[3].is_number()) {
                Fail("a pointer event is not [kind, id, x, y]");
            }
            const auto kind =
                std::find(POINTER_KINDS.begin(), POINTER_KINDS.end(), entry[0].get<std::string>());
            const int id = Whole<int>(entry[1], "pointers");
            if (kind == POINTER_KINDS.end()) {
                Fail("unknown pointer event '" + entry[0].get<std::string>() + "'");
            }
            if (id < 0 || id >= engine::Input::MAX_POINTERS) {
                Fail("pointer id " + std::to_string(id) + " is out of range");
            }
            engine::PointerEvent event;
            // The offset in POINTER_KINDS is the enum's value: "up" is found at offset 2 and
            // becomes the type numbered 2.
            event.Kind = static_cast<engine::PointerEvent::Type>(kind - POINTER_KINDS.begin());
            event.PointerId = id;
            event.Position = {entry[2].get<float>(), entry[3].get<float>()};
            events.push_back(event);
        }
        return events;
    }

private:
    const std::filesystem::path& _file;
    long long _line;
    const Json& _object;
};

// Reads the first line. The version is judged before any other field, so that a recording in a
// newer format is reported as such and not as a missing or mistyped field.
ReplayStart ReadStart(const LineReader& line) {
    const int version = line.Get<int>("replay");
    if (version > REPLAY_VERSION) {
        line.Fail("recorded by a newer version of the game (format " + std::to_string(version) +
                  ", this one plays " + std::to_string(REPLAY_VERSION) + ")");
    }
    if (version < 1) {
        line.Fail("format version " + std::to_string(version) + " does not exist");
    }
    ReplayStart start;
    start.Seed = line.Get<uint32_t>("seed");
    start.Level = line.Get<int>("level");
    start.Levels = line.Get<int>("levels");
    start.LevelFrames = line.GetOr<long long>("levelFrames", 0);
    start.BuyTalents = line.GetOr<bool>("buyTalents", false);
    start.AssetsDir = line.GetOr<std::string>("assets", "");
    if (start.Level < 0 || start.Levels < 0 || start.LevelFrames < 0) {
        line.Fail("'level', 'levels' and 'levelFrames' cannot be negative");
    }
    std::tie(start.Width, start.Height) = line.Screen("screen");
    start.Step = line.Get<float>("step");
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(start.Step > 0.0f)) {
        line.Fail("'step' must be positive");
    }
    // Read through a map, so the files end up in Start.Files ordered by name, whatever their order
    // in the line.
    for (const auto& [name, hex] : line.Get<std::map<std::string, std::string>>("files")) {
        const std::optional<std::string> bytes = FromHex(hex);
        if (!bytes) {
            line.Fail("the file '" + name + "' is not hex text");
        }
        // Refuses a name with a folder part: for "a/b" filename() gives "b", which differs from
        // the name.
        if (std::filesystem::path(name).filename() != name) {
            line.Fail("the file name '" + name + "' is not a plain name");
        }
        start.Files.emplace_back(name, *bytes);
    }
    start.Clock = line.Get<std::vector<int64_t>>("clock");
    return start;
}

// The end line: why the run ended and after how many frames, more than the last one noted.
void ReadEnd(const LineReader& line, long long lastFrame, Replay& replay) {
    replay.EndReason = line.Get<std::string>("end");
    if (std::find(END_REASONS.begin(), END_REASONS.end(), replay.EndReason) == END_REASONS.end()) {
        line.Fail("the end reason is not one of frames, quit, signal and failed");
    }
    replay.FrameCount = line.Get<long long>("frames");
    // Frames are numbered from 0, so a last noted frame 9 needs a count of at least 10. With no
    // frame noted lastFrame is -1 and a count of 0 passes, which is what a run without frames
    // writes.
    if (replay.FrameCount <= lastFrame) {
        line.Fail("the end counts " + std::to_string(replay.FrameCount) + " frames, but frame " +
                  std::to_string(lastFrame) + " was recorded");
    }
    if (replay.FrameCount > MAX_FRAMES) {
        line.Fail("the end counts " + std::to_string(replay.FrameCount) +
                  " frames, more than a run can have played (" + std::to_string(MAX_FRAMES) + ")");
    }
}

// Reads what FrameJson writes. A missing field means the usual case: the start's step as length,
// nothing pressed, clicked or read, and for the optional fields no change since the frame before.
// The frame number is checked against its neighbours in ReadReplay.
ReplayFrame ReadFrame(const LineReader& line, float step) {
    ReplayFrame frame;
    frame.Frame = line.Get<long long>("f");
    frame.Seconds = line.GetOr<float>("dt", step);
    // Zero is allowed here, unlike for the start's step. The negation refuses NaN as well.
    if (!(frame.Seconds >= 0.0f)) {
        line.Fail("'dt' cannot be negative");
    }
    if (line.Has("pointers")) {
        frame.Pointers = line.Pointers();
    }
    if (line.Has("axis")) {
        const auto axis = line.Get<std::vector<float>>("axis");
        if (axis.size() != 2) {
            line.Fail("'axis' is not [x, y]");
        }
        frame.KeyboardAxis = glm::vec2(axis[0], axis[1]);
    }
    // An empty Paused means no change while false means resumed, so the field's presence is tested
    // instead of falling back to false.
    if (line.Has("pause")) {
        frame.Paused = line.Get<bool>("pause");
    }
    if (line.Has("screen")) {
        frame.Screen = line.Screen("screen");
    }
    frame.Back = line.GetOr<bool>("back", false);
    frame.Quit = line.GetOr<bool>("quit", false);
    frame.Clicks = line.GetOr<std::vector<std::string>>("clicks", {});
    frame.Clock = line.GetOr<std::vector<int64_t>>("clock", {});
    return frame;
}

Json PointersJson(const std::vector<engine::PointerEvent>& events) {
    Json list = Json::array();
    for (const engine::PointerEvent& event : events) {
        list.push_back({POINTER_KINDS[static_cast<size_t>(event.Kind)], event.PointerId, event.Position.x,
                        event.Position.y});
    }
    return list;
}

// Leaves out whatever ReadFrame fills in by itself, so the two must change together. A default
// that differs between them would alter the replay without an error.
Json FrameJson(const ReplayFrame& frame, float step) {
    Json line;
    line["f"] = frame.Frame;
    // Exact comparison is right here: a length left out is read back as the step itself, so even
    // the smallest difference has to be written.
    if (frame.Seconds != step) {
        line["dt"] = frame.Seconds;
    }
    if (!frame.Pointers.empty()) {
        line["pointers"] = PointersJson(frame.Pointers);
    }
    if (frame.KeyboardAxis) {
        line["axis"] = {frame.KeyboardAxis->x, frame.KeyboardAxis->y};
    }
    if (frame.Paused) {
        line["pause"] = *frame.Paused;
    }
    if (frame.Screen) {
        line["screen"] = {frame.Screen->first, frame.Screen->second};
    }
    if (frame.Back) {
        line["back"] = true;
    }
    if (frame.Quit) {
        line["quit"] = true;
    }
    if (!frame.Clicks.empty()) {
        line["clicks"] = frame.Clicks;
    }
    if (!frame.Clock.empty()) {
        line["clock"] = frame.Clock;
    }
    return line;
}

// Signal leaves the switch for the final return, so the function has a value to return on every
// path.
const char* EndReason(const engine::RunSummary& summary) {
    switch (summary.Reason) {
    case engine::StopReason::FrameLimit:
        return "frames";
    case engine::StopReason::QuitRequested:
        return "quit";
    case engine::StopReason::Failed:
        return "failed";
    case engine::StopReason::Signal:
        break;
    }
    return "signal";
}

} // namespace

// The length is not looked at, so WritePending compares Seconds with the step itself before it
// drops a frame.
bool ReplayFrame::Plain() const {
    return Pointers.empty() && !KeyboardAxis && !Paused && !Screen && !Back && !Quit && Clicks.empty() &&
           Clock.empty();
}

Replay ReadReplay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ReplayError("cannot read the replay '" + file.string() + "'");
    }
    Replay replay;
    std::string text;
    long long lineNumber = 0;
    bool ended = false;
    while (std::getline(in, text)) {
        ++lineNumber;
        // The newline that closes the end line yields no further line from getline, but an extra
        // blank line after it does and is refused.
        if (ended) {
            throw ReplayError(file.string() + " line " + std::to_string(lineNumber) +
                              ": text after the end line");
        }
        // With exceptions off, bad JSON gives a discarded value instead of a throw. The reader is
        // built before that is checked so that Fail can name the line.
        Json object = Json::parse(text, nullptr, false);
        const LineReader line(file, lineNumber, object);
        if (object.is_discarded() || !object.is_object()) {
            line.Fail(text.empty() ? "an empty line" : "not a JSON object");
        }
        if (lineNumber == 1) {
            if (!line.Has("replay")) {
                line.Fail("not a replay of this game (no 'replay' version on the first line)");
            }
            replay.Start = ReadStart(line);
        } else if (line.Has("end")) {
            const long long last = replay.Frames.empty() ? -1 : replay.Frames.back().Frame;
            ReadEnd(line, last, replay);
            ended = true;
        } else {
            ReplayFrame frame = ReadFrame(line, replay.Start.Step);
            const long long previous = replay.Frames.empty() ? -1 : replay.Frames.back().Frame;
            // Frame numbers must strictly rise, because ReplayPlayer::Find only moves forward and
            // would miss a frame out of order. Starting from -1 lets frame 0 through and refuses a
            // negative first number.
            if (frame.Frame <= previous) {
                line.Fail("frame " + std::to_string(frame.Frame) + " comes after frame " +
                          std::to_string(previous));
            }
            replay.Frames.push_back(std::move(frame));
        }
    }
    if (lineNumber == 0) {
        throw ReplayError("the replay '" + file.string() + "' is empty");
    }
    // Catches a recording cut off between two lines, where each line that is left still reads
    // well.
    if (!ended) {
        throw ReplayError("the replay '" + file.string() + "' is truncated: it ends at line " +
                          std::to_string(lineNumber) + " without its end line");
    }
    return replay;
}

// Walks up from the button and puts each parent's name in front: "Close", "Popup/Close",
// "Canvas/Popup/Close". Buttons with the same names along the way share a path, so a comparison of
// clicks cannot tell them apart.
std::string ButtonPath(const engine::Button& button) {
    std::string path = button.GetGameObject().Name();
    for (const engine::Transform* parent = button.GetGameObject().GetTransform().GetParent();
         parent != nullptr; parent = parent->GetParent()) {
        path = parent->GetGameObject().Name() + "/" + path;
    }
    return path;
}

// Opening empties a file that already exists. A path that cannot be written is reported here,
// before anything has been played.
ReplayRecorder::ReplayRecorder(const std::filesystem::path& file)
    : _path(file), _out(file, std::ios::binary) {
    if (!_out) {
        throw ReplayError("cannot write the replay '" + file.string() + "'");
    }
}

// The click handler holds this, so it must not stay registered once the recorder is gone, even if
// Finish was never called.
ReplayRecorder::~ReplayRecorder() {
    engine::Button::AnyClicked.Remove(_clickToken);
}

// The returned function holds this, so the recorder must outlive every use of it. Readings pile up
// in _clock until OnPhysics puts them in the start line or WritePending in a frame's line.
std::function<int64_t()> ReplayRecorder::WallClock(std::function<int64_t()> base) {
    return [this, base = std::move(base)] {
        const int64_t now = base ? base() : engine::Clock::RealNowTicks();
        _clock.push_back(now);
        return now;
    };
}

void ReplayRecorder::Attach(Scenes::GameSession& session, ReplayStart start) {
    _start = std::move(start);
    // Whatever size the caller passed is replaced by the current one. It is also kept in _screen,
    // so frames note only changes from the size in the start line.
    _start.Width = engine::Screen::Width();
    _start.Height = engine::Screen::Height();
    _screen = {_start.Width, _start.Height};
    const std::filesystem::path folder = engine::Storage::PersistentDataPath();
    for (const std::string& name : ReadFileNames()) {
        std::error_code error;
        // The error_code form returns false for a missing file instead of throwing. Such a file is
        // simply not in the recording.
        if (!std::filesystem::is_regular_file(folder / name, error)) {
            continue;
        }
        std::string bytes;
        if (engine::Storage::ReadFile(folder / name, bytes)) {
            _start.Files.emplace_back(name, std::move(bytes));
        }
    }
    _clickToken = engine::Button::AnyClicked.Add(
        [this](const engine::Button& button) { _clicks.push_back(ButtonPath(button)); });
    session.App().AddFrameHandler(engine::FramePhase::Physics, [this] { OnPhysics(); });
}

// Runs at each frame's physics step. The first call writes the start line, later ones the frame
// held since the step before. The new frame's input is complete by now, but its clock readings are
// still to come, so it is held in _pending until the next step or Finish.
void ReplayRecorder::OnPhysics() {
    if (!_started) {
        Json files = Json::object();
        for (const auto& [name, bytes] : _start.Files) {
            files[name] = ToHex(bytes);
        }
        Json start;
        start["replay"] = REPLAY_VERSION;
        start["seed"] = _start.Seed;
        start["level"] = _start.Level;
        start["levels"] = _start.Levels;
        start["levelFrames"] = _start.LevelFrames;
        start["buyTalents"] = _start.BuyTalents;
        if (!_start.AssetsDir.empty()) {
            start["assets"] = _start.AssetsDir;
        }
        start["screen"] = {_start.Width, _start.Height};
        start["step"] = _start.Step;
        start["files"] = files;
        // These are the readings made before the first physics step. Clearing _clock afterwards
        // keeps them from appearing again in frame 0.
        start["clock"] = _clock;
        _out << start.dump() << '\n';
        _clock.clear();
        _started = true;
    } else {
        WritePending();
    }
    ReplayFrame frame;
    frame.Frame = _frames++;
    frame.Seconds = engine::Time::UnscaledDeltaTime();
    const auto events = engine::Input::PointerEvents();
    frame.Pointers.assign(events.begin(), events.end());
    // Only changes are noted. _axis starts at zero and _paused at false, so a run that begins
    // otherwise has it noted in frame 0.
    if (engine::Input::KeyboardAxis() != _axis) {
        _axis = engine::Input::KeyboardAxis();
        frame.KeyboardAxis = _axis;
    }
    if (engine::Input::Paused() != _paused) {
        _paused = engine::Input::Paused();
        frame.Paused = _paused;
    }
    const std::pair<int, int> screen{engine::Screen::Width(), engine::Screen::Height()};
    if (screen != _screen) {
        _screen = screen;
        frame.Screen = screen;
    }
    frame.Back = engine::Input::BackRequested();
    frame.Quit = engine::Input::QuitRequested();
    // These clicks happened since the previous physics step but are noted with this frame.
    // ReplayPlayer::OnPhysics compares at the same point, so the two must move together. A
    // moved-from vector has no promised content, hence the clear.
    frame.Clicks = std::move(_clicks);
    _clicks.clear();
    _pending = std::move(frame);
}

void ReplayRecorder::WritePending() {
    if (!_pending) {
        return;
    }
    // Everything read since the frame's own physics step belongs to it, so the readings are taken
    // only now, when the next step or the end of the run closes the window.
    _pending->Clock = std::move(_clock);
    _clock.clear();
    // A frame with nothing to note and the usual length gets no line. It still counts in _frames,
    // so the numbers in the file may have gaps: 0, 1, 7.
    if (!_pending->Plain() || _pending->Seconds != _start.Step) {
        _out << FrameJson(*_pending, _start.Step).dump() << '\n';
    }
    _pending.reset();
}

bool ReplayRecorder::Finish(const engine::RunSummary& summary) {
    if (_finished) {
        return true;
    }
    _finished = true;
    engine::Button::AnyClicked.Remove(_clickToken);
    if (!_started) {
        // Not one frame ran: nothing to play back, but the file still says so.
        OnPhysics();
        // OnPhysics was called just for its start line, but it also held a frame 0 and counted it.
        // Both are undone, so that no frame line follows and the end says 0 frames.
        _pending.reset();
        _frames = 0;
    }
    WritePending();
    Json end;
    end["end"] = EndReason(summary);
    end["frames"] = _frames;
    _out << end.dump() << '\n';
    // Output is buffered, so a full disk may show only when it is flushed. The stream is checked
    // after that, which also catches failed writes from earlier in the run.
    _out.flush();
    if (!_out) {
        std::fprintf(stderr, "cannot write the replay '%s'\n", _path.string().c_str());
        return false;
    }
    return true;
}

// _clockWindow points into _replay, so _replay has to stay declared before it to be initialised
// first. It starts on the start line's readings, as the session reads the clock before any frame.
ReplayPlayer::ReplayPlayer(Replay replay) : _replay(std::move(replay)), _clockWindow(&_replay.Start.Clock) {}

// As with the recorder, the handler holds this and must go before the player does.
ReplayPlayer::~ReplayPlayer() {
    engine::Button::AnyClicked.Remove(_clickToken);
}

std::function<int64_t()> ReplayPlayer::WallClock() {
    return [this] { return ReadClock(); };
}

// The frame time source, Poll and OnPhysics each count frames on their own and keep their own
// cursor, so none depends on which of them runs first within a frame.
void ReplayPlayer::Attach(Scenes::GameSession& session) {
    session.App().SetFrameTimeSource([this] {
        const ReplayFrame* frame = Find(_timed++, _timeCursor);
        // A frame without a line lasted exactly one step.
        return frame == nullptr ? _replay.Start.Step : frame->Seconds;
    });
    session.App().SetMaxFrames(_replay.FrameCount);
    session.App().AddFrameHandler(engine::FramePhase::Physics, [this] { OnPhysics(); });
    _clickToken = engine::Button::AnyClicked.Add(
        [this](const engine::Button& button) { _clicks.push_back(ButtonPath(button)); });
}

// Returns the frame's line, or null when it had nothing to note. The cursor never goes back, so
// calls that share one must ask for rising frame numbers. With lines for frames 3 and 7, asking
// for 4 moves the cursor to 7 and gives null, and asking for 7 then finds it.
const ReplayFrame* ReplayPlayer::Find(long long frame, size_t& cursor) const {
    while (cursor < _replay.Frames.size() && _replay.Frames[cursor].Frame < frame) {
        ++cursor;
    }
    return cursor < _replay.Frames.size() && _replay.Frames[cursor].Frame == frame ? &_replay.Frames[cursor]
                                                                                   : nullptr;
}

// Applies one frame's input per call. A frame without a line sets nothing, so the pause state,
// axis and screen size set earlier stay as they are, which is why only changes are recorded.
void ReplayPlayer::Poll() {
    const ReplayFrame* frame = Find(_polled++, _pollCursor);
    if (frame == nullptr) {
        return;
    }
    if (frame->Screen) {
        engine::Screen::SetSize(frame->Screen->first, frame->Screen->second);
    }
    if (frame->Paused) {
        engine::Input::SetPaused(*frame->Paused);
    }
    if (frame->KeyboardAxis) {
        engine::Input::SetKeyboardAxis(*frame->KeyboardAxis);
    }
    bool cancelled = false;
    for (const engine::PointerEvent& event : frame->Pointers) {
        switch (event.Kind) {
        case engine::PointerEvent::Type::Down:
            engine::Input::PressPointer(event.PointerId, event.Position);
            break;
        case engine::PointerEvent::Type::Move:
            engine::Input::MovePointer(event.PointerId, event.Position);
            break;
        case engine::PointerEvent::Type::Up:
            engine::Input::ReleasePointer(event.PointerId, event.Position);
            break;
        case engine::PointerEvent::Type::Cancel:
            // One cancel lets go of every held pointer, and was recorded once per pointer.
            if (!cancelled) {
                engine::Input::CancelPointers();
                cancelled = true;
            }
            break;
        }
    }
    if (frame->Back) {
        engine::Input::RequestBack();
    }
    if (frame->Quit) {
        engine::Input::RequestQuit();
    }
}

// Once the window is used up the last reading is repeated, or 0 if there was none yet, so the game
// can run on after the divergence is noted.
int64_t ReplayPlayer::ReadClock() {
    if (_clockRead < _clockWindow->size()) {
        _lastClock = (*_clockWindow)[_clockRead++];
        return _lastClock;
    }
    Diverge("the game read the wall clock more often than the recording did");
    return _lastClock;
}

// Closes the clock window of the frame before, compares the clicks since then with those noted for
// this frame, and opens this frame's window. The frame is counted first, so Diverge names the
// frame that is starting.
void ReplayPlayer::OnPhysics() {
    const long long frame = _physics++;
    if (_clockRead < _clockWindow->size()) {
        Diverge("the game read the wall clock less often than the recording did");
    }
    const ReplayFrame* recorded = Find(frame, _physicsCursor);
    static const std::vector<std::string> NO_CLICKS;
    // _clockWindow may still point at this list after the function returns, so it has to be
    // static.
    static const std::vector<int64_t> NO_READINGS;
    const std::vector<std::string>& expected = recorded == nullptr ? NO_CLICKS : recorded->Clicks;
    // The order and number of clicks count too: the same two buttons clicked the other way round
    // are a divergence.
    if (_clicks != expected) {
        auto list = [](const std::vector<std::string>& clicks) {
            std::string text;
            for (const std::string& click : clicks) {
                text += (text.empty() ? "'" : ", '") + click + "'";
            }
            return text.empty() ? std::string("nothing") : text;
        };
        Diverge("the recording clicked " + list(expected) + ", the replay " + list(_clicks));
    }
    _clicks.clear();
    _clockWindow = recorded == nullptr ? &NO_READINGS : &recorded->Clock;
    _clockRead = 0;
}

// Keeps only the first divergence, as later ones may just follow from it. _physics is already one
// past the current frame: during frame 0 it is 1, so 1 - 1 = 0 is named.
void ReplayPlayer::Diverge(const std::string& what) {
    if (!_divergence.empty()) {
        return;
    }
    _divergence = _physics == 0 ? "before the first frame: " + what
                                : "at frame " + std::to_string(_physics - 1) + ": " + what;
}

std::string ReplayPlayer::Finish(const engine::RunSummary& summary) {
    engine::Button::AnyClicked.Remove(_clickToken);
    _clickToken = 0;
    // A run stopped this way may leave readings unused and frames unplayed without having strayed,
    // so the checks below would report a false divergence.
    if (summary.Reason == engine::StopReason::Signal || summary.Reason == engine::StopReason::Failed) {
        return _divergence;
    }
    // No further physics step closes the last frame's window, so it is checked here. This has to
    // wait for the session's teardown, whose clock readings belong to that window.
    if (_clockRead < _clockWindow->size()) {
        Diverge("the game read the wall clock less often than the recording did");
    }
    // A different length is reported only when nothing strayed earlier. It is set directly because
    // Diverge would put a frame number in front.
    if (_divergence.empty() && summary.Frames != _replay.FrameCount) {
        _divergence = "at its end: the replay ended after " + std::to_string(summary.Frames) +
                      " frames, the recording after " + std::to_string(_replay.FrameCount);
    }
    return _divergence;
}

} // namespace app
