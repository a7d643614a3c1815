/*
 * Turns the JSON of a match into a CricsheetMatch, or into one error line naming the place of the
 * first problem. Parse and ReadFile get the tree from JsonFile and pass it to FromJson, which
 * reads the info block, then the innings down to their deliveries. Place and SubPlace pair a JSON
 * value with its location, so a bad field throws a Refusal that already says where it is. FromJson
 * catches it and drops the half-built match. The info block comes first because the innings need
 * its balls per over.
 */
#include "game/replay/CricsheetReader.h"

#include "game/data/JsonFile.h"

#include <charconv>
#include <cstdint>

#include <nlohmann/json.hpp>

using nlohmann::json;
namespace fs = std::filesystem;

// Counts deliveries, not runs: a wide that cost 5 is one delivery left out. Byes, leg byes and
// penalty runs do not make a ball illegal, so six such balls still count as six.
int CricsheetInnings::LegalBalls() const {
    int n = 0;
    for (const auto& o : overs)
        for (const auto& d : o.deliveries)
            if (d.wides == 0 && d.noballs == 0) ++n;
    return n;
}

const CricsheetReaderLimits& CricsheetReader::Limits() {
    // Built once on the first call and kept until the program ends, so callers may hold the
    // reference.
    static const CricsheetReaderLimits limits;
    return limits;
}

namespace {

// A problem that refuses the file. Thrown inside the reader only and turned into the error line
// at its boundary, so every check can stop the read where it stands.
struct Refusal {
    // The complete error line, location included; the catch in FromJson hands it to the caller
    // unchanged.
    std::string text;
};

// The value as the error line shows it: short, and whatever its type.
std::string Shown(const json& v) {
    // The dump keeps the quotes of a string, so the text "7" and the number 7 look different in
    // the message. Anything over 40 bytes is cut to 37 plus three dots.
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

const char* TypeName(const json& v) {
    switch (v.type()) {
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "true or false";
    case json::value_t::number_float: return "a fraction";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::null: return "null";
    // Signed and unsigned integers both end here; fractions have their own case so that a refused
    // 2.5 is named as one.
    default: return "a number";
    }
}

// Reads the fields of one place in the file (an innings, an over, a delivery) and names that
// place in every refusal: "FILE: innings 1, over 3, delivery 2: `runs.batter`: ...".
class Place {
public:
    // Copies the location but only refers to the JSON value, so the parsed tree must outlive the
    // Place.
    Place(std::string where, const json& obj) : where_(std::move(where)), obj_(obj) {}

    const std::string& where() const { return where_; }
    const json& obj() const { return obj_; }
    // Never returns, which is why the readers below need no return value or else branch after a
    // refusal.
    [[noreturn]] void Refuse(const std::string& field, const std::string& what) const {
        throw Refusal{where_ + ": `" + field + "`: " + what};
    }
    [[noreturn]] void Refuse(const std::string& what) const { throw Refusal{where_ + ": " + what}; }

    // Null means the key is absent. A key holding JSON null gives a valid pointer to that null,
    // and the typed readers decide what to do with it.
    const json* Find(const char* key) const {
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }

    // A whole number in lo..hi. Some files store numbers as strings ("7"); those are read too.
    int Number(const std::string& field, const json& v, int lo, int hi) const {
        // Read in 64 bits and narrowed only after the range check, so a large value is refused
        // instead of wrapping into the range.
        int64_t n = 0;
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            // An unsigned value too big for int64_t is clamped to the maximum, which then fails
            // the range check like other large numbers.
            n = u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
        } else if (v.is_number_integer()) {
            n = v.get<int64_t>();
        } else if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
            if (ec == std::errc::result_out_of_range) {
                Refuse(field, Shown(v) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
            }
            // The whole string must be digits, with an optional leading minus: "7" passes, while
            // "7 ", "+7" and "7.0" are refused.
            if (s.empty() || ec != std::errc{} || end != s.data() + s.size())
                Refuse(field, "expected a whole number, found " + Shown(v));
        } else {
            Refuse(field, "expected a whole number, found " + std::string(TypeName(v)) + " " + Shown(v));
        }
        if (n < lo || n > hi)
            Refuse(field, Shown(v) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        return static_cast<int>(n);
    }
    // The fallback is returned as given, without a range check; a key that is present but null is
    // refused, not treated as absent.
    int Int(const char* key, int lo, int hi, int absent) const {
        const json* v = Find(key);
        return v ? Number(key, *v, lo, hi) : absent;
    }
    std::optional<int> OptionalInt(const char* key, int lo, int hi) const {
        const json* v = Find(key);
        if (!v) return std::nullopt;
        return Number(key, *v, lo, hi);
    }

    std::string String(const char* key) const {
        const json* v = Find(key);
        // Absent and null both read as an empty string, so callers that need a value must test for
        // empty themselves.
        if (!v || v->is_null()) return {};
        if (!v->is_string()) Refuse(key, "expected a string, found " + std::string(TypeName(*v)) + " " + Shown(*v));
        return v->get<std::string>();
    }
    bool Bool(const char* key) const {
        const json* v = Find(key);
        if (!v) return false;
        if (!v->is_boolean()) Refuse(key, "expected true or false, found " + std::string(TypeName(*v)) + " " + Shown(*v));
        return v->get<bool>();
    }
    // An object-valued field, or null when absent.
    const json* Object(const char* key) const {
        const json* v = Find(key);
        // Only a missing key gives null here; an explicit JSON null is refused as the wrong type.
        if (v && !v->is_object()) Refuse(key, "expected an object, found " + std::string(TypeName(*v)) + " " + Shown(*v));
        return v;
    }
    // A list-valued field, or null when absent.
    const json* List(const char* key, const char* whatItHolds) const {
        const json* v = Find(key);
        if (v && !v->is_array())
            Refuse(key, std::string("expected a list of ") + whatItHolds + ", found " + TypeName(*v) + " " + Shown(*v));
        return v;
    }
    // The names in a list of strings.
    std::vector<std::string> Names(const char* key) const {
        std::vector<std::string> out;
        if (const json* list = List(key, "names")) {
            for (size_t i = 0; i < list->size(); ++i) {
                const json& n = (*list)[i];
                // The refusal names the entry by its 0-based index, such as `teams[1]`.
                if (!n.is_string())
                    Refuse(std::string(key) + "[" + std::to_string(i) + "]", "expected a name, found " + Shown(n));
                out.push_back(n.get<std::string>());
            }
        }
        return out;
    }

private:
    std::string where_;
    const json& obj_;
};

// A field of a sub-object, named by its dotted path in the refusal ("runs.batter").
class SubPlace {
public:
    // Holds references to both the owner and the object, so it must not outlive either; it is
    // meant as a local beside its Place.
    SubPlace(const Place& owner, std::string prefix, const json& obj) : owner_(owner), prefix_(std::move(prefix)), obj_(obj) {}

    const json* Find(const char* key) const {
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    int Int(const char* key, int lo, int hi, int absent) const {
        const json* v = Find(key);
        // The owner does the checking and is given the joined path, so a bad value under "extras"
        // is reported as `extras.wides` at the owner's location.
        return v ? owner_.Number(prefix_ + "." + key, *v, lo, hi) : absent;
    }
    std::optional<int> OptionalInt(const char* key, int lo, int hi) const {
        const json* v = Find(key);
        if (!v) return std::nullopt;
        return owner_.Number(prefix_ + "." + key, *v, lo, hi);
    }
    std::string String(const char* key) const {
        const json* v = Find(key);
        if (!v || v->is_null()) return {};
        if (!v->is_string())
            owner_.Refuse(prefix_ + "." + key, "expected a string, found " + std::string(TypeName(*v)) + " " + Shown(*v));
        return v->get<std::string>();
    }
    bool Bool(const char* key) const {
        const json* v = Find(key);
        if (!v) return false;
        if (!v->is_boolean())
            owner_.Refuse(prefix_ + "." + key,
                          "expected true or false, found " + std::string(TypeName(*v)) + " " + Shown(*v));
        return v->get<bool>();
    }

private:
    const Place& owner_;
    std::string prefix_;
    const json& obj_;
};

// The field is the path so far, "wickets[0]" or "wicket" in the older layout, and prefixes every
// refusal about this dismissal.
CricsheetWicket ReadWicket(const Place& at, const std::string& field, const json& wk) {
    if (!wk.is_object()) at.Refuse(field, "expected a dismissal object, found " + std::string(TypeName(wk)) + " " + Shown(wk));
    SubPlace w(at, field, wk);
    CricsheetWicket wicket;
    wicket.kind = w.String("kind");
    wicket.player_out = w.String("player_out");
    // Without these the dismissal would have to be invented.
    if (wicket.kind.empty()) at.Refuse(field + ".kind", "missing: a dismissal must say how the batter was out");
    if (wicket.player_out.empty()) at.Refuse(field + ".player_out", "missing: a dismissal must say who was out");
    if (const json* f = w.Find("fielders")) {
        if (!f->is_array()) at.Refuse(field + ".fielders", "expected a list of fielders, found " + Shown(*f));
        for (size_t i = 0; i < f->size(); ++i) {
            const json& fielder = (*f)[i];
            // The older layout lists fielders by name; the current one as {"name": ...}.
            std::string name;
            if (fielder.is_string()) {
                name = fielder.get<std::string>();
            } else if (fielder.is_object()) {
                name = SubPlace(at, field + ".fielders[" + std::to_string(i) + "]", fielder).String("name");
            } else {
                at.Refuse(field + ".fielders[" + std::to_string(i) + "]", "expected a fielder, found " + Shown(fielder));
            }
            // Fielders without a name are dropped, so the list can be shorter than the one in the
            // file.
            if (!name.empty()) wicket.fielders.push_back(name);
        }
    }
    return wicket;
}

CricsheetDelivery ReadDelivery(const Place& at) {
    const CricsheetReaderLimits& lim = CricsheetReader::Limits();
    // Checked before any field is looked up, so a delivery that is a number or list is reported as
    // such and not as lacking a batter.
    if (!at.obj().is_object()) at.Refuse("expected a delivery object, found " + std::string(TypeName(at.obj())));
    CricsheetDelivery out;
    out.batter = at.String("batter");
    if (out.batter.empty()) out.batter = at.String("batsman");  // older layout
    out.bowler = at.String("bowler");
    out.non_striker = at.String("non_striker");
    // Only the batter and bowler are required; a missing non-striker stays an empty string.
    if (out.batter.empty() || out.bowler.empty()) at.Refuse("no batter or bowler");
    const json* runs = at.Object("runs");
    if (!runs) at.Refuse("no runs");
    SubPlace r(at, "runs", *runs);
    const int ball = lim.runsPerBall;
    // The older layout calls the batter's runs "batsman".
    out.runsBatter = r.Find("batter") ? r.Int("batter", 0, ball, 0) : r.Int("batsman", 0, ball, 0);
    out.runsExtras = r.Int("extras", 0, ball, 0);
    // The bound is doubled because the total adds the batter's runs and the extras, each of which
    // may reach the per-ball limit. It is not compared with their sum.
    out.runsTotal = r.Int("total", 0, 2 * ball, 0);
    out.nonBoundary = r.Bool("non_boundary");
    if (const json* ex = at.Object("extras")) {
        SubPlace e(at, "extras", *ex);
        out.wides = e.Int("wides", 0, ball, 0);
        out.noballs = e.Int("noballs", 0, ball, 0);
        out.byes = e.Int("byes", 0, ball, 0);
        out.legbyes = e.Int("legbyes", 0, ball, 0);
        out.penalty = e.Int("penalty", 0, ball, 0);
    }
    if (const json* g = at.Object("game")) {
        SubPlace game(at, "game", *g);
        out.gameBatTouched = game.Bool("bat");
        // Stays unset when the key is absent, so a recorded 0 can be told from no record.
        out.gameRunningScore = game.OptionalInt("running_score", 0, ball);
    }
    // The list takes precedence: when "wickets" is present, a single "wicket" beside it is not
    // read.
    if (const json* w = at.Find("wickets")) {
        if (!w->is_array())
            at.Refuse("wickets", "expected a list of dismissals, found " + std::string(TypeName(*w)) + " " + Shown(*w));
        for (size_t i = 0; i < w->size(); ++i)
            out.wickets.push_back(ReadWicket(at, "wickets[" + std::to_string(i) + "]", (*w)[i]));
    } else if (const json* one = at.Find("wicket")) {
        // The older layout: a single dismissal object.
        out.wickets.push_back(ReadWicket(at, "wicket", *one));
    }
    return out;
}

void ReadInfo(const Place& info, CricsheetMatch& m) {
    const CricsheetReaderLimits& lim = CricsheetReader::Limits();
    // Falls back to 6, the same value the struct starts with, so a file without an info block
    // gives the same result.
    m.ballsPerOver = info.Int("balls_per_over", 1, lim.ballsPerOver, 6);
    m.overs = info.OptionalInt("overs", 1, lim.oversPerInnings);
    m.matchType = info.String("match_type");
    m.teams = info.Names("teams");
    if (const json* p = info.Object("players"))
        for (auto it = p->begin(); it != p->end(); ++it) {
            // The team name becomes part of the location, giving "FILE: info, players of TEAM:
            // entry 0: ...".
            const Place team(info.where() + ", players of " + it.key(), *it);
            if (!it->is_array()) team.Refuse("expected a list of names, found " + Shown(*it));
            for (size_t i = 0; i < it->size(); ++i) {
                const json& n = (*it)[i];
                if (!n.is_string()) team.Refuse("entry " + std::to_string(i) + ": expected a name, found " + Shown(n));
                // The map entry is created by its first name, so a team with an empty list gets no
                // entry at all.
                m.players[it.key()].push_back(n.get<std::string>());
            }
        }
    if (const json* o = info.Object("outcome")) {
        SubPlace outcome(info, "outcome", *o);
        m.outcome.winner = outcome.String("winner");
        m.outcome.result = outcome.String("result");
        m.outcome.method = outcome.String("method");
        m.outcome.eliminator = outcome.String("eliminator");
        // The margin is optional; runs and wickets are each left unset when the file does not give
        // them.
        if (const json* by = outcome.Find("by")) {
            if (!by->is_object()) info.Refuse("outcome.by", "expected an object, found " + Shown(*by));
            SubPlace b(info, "outcome.by", *by);
            m.outcome.byRuns = b.OptionalInt("runs", 0, lim.inningsRuns);
            m.outcome.byWickets = b.OptionalInt("wickets", 0, 10);
        }
    }
}

// Expects an object whose "overs" is a list, which FromJson checks before calling. The balls per
// over serve only to bound the miscounted overs.
CricsheetInnings ReadInnings(const Place& at, int ballsPerOver) {
    const CricsheetReaderLimits& lim = CricsheetReader::Limits();
    CricsheetInnings inn;
    inn.team = at.String("team");
    inn.superOver = at.Bool("super_over");
    if (const json* t = at.Object("target")) {
        SubPlace target(at, "target", *t);
        inn.targetRuns = target.OptionalInt("runs", 0, lim.inningsRuns);
        // A revised target may be set in part overs (14.3); the whole overs are enough here.
        if (const json* ov = target.Find("overs"); ov && ov->is_number_float()) {
            const double o = ov->get<double>();
            // Checked before the cast, which then drops the part over: 14.3 becomes 14. A whole
            // number written as 20.0 also comes this way, since Number refuses fractions.
            if (!(o >= 0 && o <= lim.oversPerInnings))
                at.Refuse("target.overs", Shown(*ov) + " is out of range 0.." + std::to_string(lim.oversPerInnings));
            inn.targetOvers = static_cast<int>(o);
        } else {
            inn.targetOvers = target.OptionalInt("overs", 0, lim.oversPerInnings);
        }
    }
    if (const json* p = at.Object("penalty_runs")) {
        SubPlace pen(at, "penalty_runs", *p);
        inn.penaltyPre = pen.Int("pre", 0, lim.penaltyRuns, 0);
        inn.penaltyPost = pen.Int("post", 0, lim.penaltyRuns, 0);
    }
    if (const json* mo = at.Object("miscounted_overs"))
        for (auto it = mo->begin(); it != mo->end(); ++it) {
            const std::string field = "miscounted_overs." + it.key();
            // JSON keys are strings, so the key is wrapped as a JSON string and takes Number's
            // text path: "3" becomes over 3, and a key that is no number is refused.
            const int over = at.Number(field, json(it.key()), 0, lim.overNumber);
            if (!it->is_object() || !it->contains("balls")) at.Refuse(field, "expected {\"balls\": n}, found " + Shown(*it));
            // An umpire may allow more balls than the over should have, so up to twice the normal
            // count is accepted: 12 when overs have 6.
            inn.miscountedOvers[over] = at.Number(field + ".balls", (*it)["balls"], 0, 2 * ballsPerOver);
        }
    const json* overs = at.List("overs", "overs");
    for (size_t k = 0; k < overs->size(); ++k) {
        const json& ov = (*overs)[k];
        // Named by its position in the list, because the over's own number has not been read yet.
        const Place entry(at.where() + ", over entry " + std::to_string(k), ov);
        if (!ov.is_object() || !ov.contains("deliveries") || !ov["deliveries"].is_array())
            entry.Refuse("no deliveries array");
        CricsheetOver over;
        // An over without a number takes its 0-based position in the list, so the first entry
        // becomes over 0.
        over.over = entry.Int("over", 0, lim.overNumber, static_cast<int>(k));
        const json& ds = ov["deliveries"];
        for (size_t b = 0; b < ds.size(); ++b) {
            // Uses the over number as stored, from 0, but counts deliveries from 1: the first ball
            // of the match is "over 0, delivery 1".
            const Place d(at.where() + ", over " + std::to_string(over.over) + ", delivery " + std::to_string(b + 1), ds[b]);
            over.deliveries.push_back(ReadDelivery(d));
        }
        inn.overs.push_back(std::move(over));
    }
    return inn;
}

// Sets the error only when it returns nothing. The outline checks write it directly; everything
// after them reports through a Refusal.
std::optional<CricsheetMatch> FromJson(const json& root, const std::string& source, std::string& error) {
    if (!root.is_object()) {
        error = source + ": expected a match object, found " + TypeName(root);
        return std::nullopt;
    }
    // The type is tested as well as the presence, so the loop below can index the value as a list.
    if (!root.contains("innings") || !root["innings"].is_array()) {
        error = source + ": no innings array";
        return std::nullopt;
    }
    const json& innings = root["innings"];
    if (innings.empty()) {
        error = source + ": no innings (the match was not played)";
        return std::nullopt;
    }
    try {
        CricsheetMatch m;
        if (auto info = root.find("info"); info != root.end()) {
            if (!info->is_object()) throw Refusal{source + ": `info`: expected an object, found " + Shown(*info)};
            ReadInfo(Place(source + ": info", *info), m);
        }
        for (size_t i = 0; i < innings.size(); ++i) {
            const json& in = innings[i];
            const Place at(source + ": innings " + std::to_string(i + 1), in);
            if (!in.is_object()) at.Refuse("expected an innings object, found " + std::string(TypeName(in)));
            if (!in.contains("overs")) {
                // An innings without deliveries (abandoned before a ball) is legal; a broken one is not.
                if (!in.contains("team")) at.Refuse("no overs array");
                CricsheetInnings empty;
                empty.team = at.String("team");
                empty.superOver = at.Bool("super_over");
                m.innings.push_back(std::move(empty));
                continue;
            }
            if (!in["overs"].is_array()) at.Refuse("no overs array");
            m.innings.push_back(ReadInnings(at, m.ballsPerOver));
        }
        return m;
    } catch (const Refusal& r) {
        error = r.text;
        return std::nullopt;
    }
}

} // namespace

// The source is only a label for the error line. A syntax problem from JsonFile and a refused
// field both come back as "source: problem".
std::optional<CricsheetMatch> CricsheetReader::Parse(std::string_view text, const std::string& source,
                                                     std::string& error) {
    std::string problem;
    std::optional<json> root = JsonFile::Parse(text, problem);
    if (!root) {
        error = source + ": " + problem;
        return std::nullopt;
    }
    return FromJson(*root, source, error);
}

// Same path as Parse, with the file's own path as the label; a file that cannot be read or parsed
// is reported before any match field is looked at.
std::optional<CricsheetMatch> CricsheetReader::ReadFile(const fs::path& file, std::string& error) {
    std::string problem;
    std::optional<json> root = JsonFile::Read(file, problem);
    if (!root) {
        error = file.string() + ": " + problem;
        return std::nullopt;
    }
    return FromJson(*root, file.string(), error);
}
