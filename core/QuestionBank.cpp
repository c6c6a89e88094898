/*
 * Holds the 49 quiz entries as compile-time literals, checks their numbering and answer keys with
 * a static_assert, and builds their QString form once on first use. OpenQuestion drives each
 * question: it reads QuestionCounter, advances it, and presents the entry on the view while
 * writing the answer key and the best answer's label into the record. CurrentEntry lets later
 * steps find the entry presented last through the record's remembered number, falling back to the
 * counter. The one entry flagged as ending its topic overwrites the counter with the end mark, so
 * the next OpenQuestion opens the final screen.
 */
#include "QuestionBank.h"

#include <algorithm>

#include "GameRecord.h"

namespace {

// Section titles shared by every entry of a topic, so all entries of one section point at the same
// literal.
constexpr char16_t kFire[] = u"Incendio nella Foresta";
constexpr char16_t kNews[] = u"Notizie sugli gnomi";
constexpr char16_t kWhere[] = u"Area geografica";
constexpr char16_t kLooks[] = u"Aspetto fisico";
constexpr char16_t kClothes[] = u"Abbigliamento";
constexpr char16_t kSmell[] = u"Il mondo dell'odorato";
constexpr char16_t kSenses[] = u"Il mondo extra-sensoriale";
constexpr char16_t kHealth[] = u"Malattie e rimedi";
constexpr char16_t kWedding[] = u"Corteggiamento e matrimonio";
constexpr char16_t kHouse[] = u"La casa";
constexpr char16_t kDay[] = u"Routine quotidiana";
constexpr char16_t kAnimals[] = u"Rapporti con gli animali";
constexpr char16_t kGames[] = u"I giochi";
constexpr char16_t kSmallWorld[] = u"Il piccolo mondo";
constexpr char16_t kOthers[] = u"Rapporti con gli altri esseri";
constexpr char16_t kForest[] = u"Il mondo del bosco";

// The bank as it is written, kept as plain literals so that it is checked at
// compile time and turned into QuizEntry values only once.
struct EntryText {
    // Must equal the entry's position plus one; KeysAreSound rejects any other numbering at
    // compile time.
    int number;
    const char16_t* section;
    const char16_t* question;
    std::array<const char16_t*, 3> answers;
    // Best and good are answer numbers 1 to 3 and must differ; entry 1, for instance, has best 3
    // and good 2.
    int best;
    int good;
    // Defaulted so that entries which do not end a topic can leave it out; entry 37 is the only
    // one that sets it.
    bool endsTopic = false;
};

// Indexed from 0, so entry n sits at kEntries[n - 1]; a list shorter than kQuestionBankSize would
// leave trailing entries numbered 0, which KeysAreSound rejects.
constexpr EntryText kEntries[kQuestionBankSize] = {
    {1,
     kFire,
     u"Che cosa fanno gli gnomi quando vedono del fumo salire tra gli alberi?",
     {u"- chiudono la porta e tornano a dormire", u"- vanno via, lontano dal fumo",
      u"- si allontanano, poi danno l'allarme"},
     3,
     2},
    {2,
     kFire,
     u"Nel bosco c'è un incendio da spegnere. Di che cosa si servono gli gnomi per scaricare acqua "
     u"sul bosco?",
     {u"- dei pompieri umani", u"- dei loro amici gnomi", u"- delle oche - pompieri"},
     3,
     2},
    {3,
     kFire,
     u"Per avvisare del pericolo tutti gli animali del bosco, gli gnomi:",
     {u"- chiedono agli uccelli di portare la notizia a tutti", u"- gridano forte",
      u"- aspettano in casa che il fuoco si spenga"},
     1,
     2},
    {4,
     kFire,
     u"Dove accompagnano gli gnomi gli animali più piccoli, che da soli non riescono a scappare?",
     {u"- in cima agli alberi più alti", u"- sull'altra riva del fiume",
      u"- in un posto lontano dal fuoco"},
     2,
     3},
    {5,
     kFire,
     u"Una piccola lince sta per morire, perché?",
     {u"- non sa correre", u"- non riesce più a respirare", u"- si è persa"},
     2,
     3},
    {6,
     kFire,
     u"Per salvare la piccola lince, gli gnomi:",
     {u"- le cantano una ninna nanna", u"- le danno un po' d'acqua fresca",
      u"- chiamano la mamma lince, che la porta all'aria pulita"},
     3,
     2},
    {7,
     kFire,
     u"Quando l'incendio è spento, gli gnomi:",
     {u"- curano il bosco finché torna verde", u"- tolgono la cenere davanti alle loro case",
      u"- lasciano il bosco per sempre"},
     1,
     2},
    {8,
     kNews,
     u"La vita di uno gnomo dura:",
     {u"- una decina di anni", u"- più di cento anni", u"- circa mille anni"},
     3,
     2},
    {9,
     kWhere,
     u"Gli gnomi abitano:",
     {u"- in fondo al mare", u"- in Italia, nascosti in mezzo agli alberi",
      u"- nei boschi di molti paesi del mondo"},
     3,
     2},
    {10,
     kLooks,
     u"Uno gnomo adulto è:",
     {u"- alto come una matita", u"- molto più piccolo di un bambino",
      u"- grande e grosso come un orso"},
     1,
     2},
    {11,
     kLooks,
     u"Lo gnomo a 275 anni è:",
     {u"- bambino", u"- ancora giovane", u"- vecchissimo"},
     2,
     1},
    {12,
     kLooks,
     u"Com'è la barba di uno gnomo anziano?",
     {u"- di un colore chiaro", u"- lunga e bianca", u"- gli gnomi non hanno la barba"},
     2,
     1},
    {13,
     kClothes,
     u"Perché gli gnomi maschi si vestono di colori vivaci?",
     {u"- per proteggersi dagli uccelli rapaci",
      u"- per distinguersi dalle altre creature del bosco", u"- per piacere alle loro donne"},
     1,
     2},
    {14,
     kClothes,
     u"Che cosa porta in testa lo gnomo?",
     {u"- una corona d'oro", u"- qualcosa di rosso e a punta", u"- un cappello rosso a punta"},
     3,
     2},
    {15,
     kClothes,
     u"Come si vestono di solito gli gnomi maschi?",
     {u"- con abiti grigi e scuri", u"- con vestiti dai colori allegri e vivaci",
      u"- con una giacca blu e gli stivaletti"},
     3,
     2},
    {16,
     kSmell,
     u"Con il loro naso, gli gnomi:",
     {u"- riconoscono il profumo dei fiori", u"- non sentono nessun odore",
      u"- sentono odori molto lontani"},
     3,
     1},
    {17,
     kSenses,
     u"Grazie a un senso speciale, gli gnomi:",
     {u"- sentono da lontano se un animale sta male", u"- capiscono se qualcuno è triste",
      u"- non si accorgono di niente"},
     1,
     2},
    {18,
     kHealth,
     u"Quando si ammalano, gli gnomi si curano:",
     {u"- bevendo qualcosa di caldo", u"- mangiando caramelle e dolci", u"- con le erbe del bosco"},
     3,
     1},
    {19,
     kWedding,
     u"Gli gnomi si sposano quando hanno:",
     {u"- dieci anni", u"- più di duecento anni", u"- circa trecento anni"},
     3,
     2},
    {20,
     kWedding,
     u"Per farsi voler bene da una ragazza gnomo, il giovane gnomo:",
     {u"- è sempre gentile con lei", u"- le fa i dispetti", u"- le porta un mazzolino di fiori"},
     1,
     3},
    {21,
     kWedding,
     u"Alla festa di nozze degli gnomi ci sono:",
     {u"- parenti, amici e animali del bosco", u"- soltanto lo sposo e la sposa",
      u"- le famiglie degli sposi"},
     1,
     3},
    {22,
     kWedding,
     u"Dopo le nozze, i due sposi gnomi:",
     {u"- si fanno una casetta tutta loro", u"- passano tanto tempo insieme nel bosco",
      u"- tornano ognuno a casa dei genitori"},
     1,
     2},
    {23,
     kWedding,
     u"Di solito la mamma gnomo ha:",
     {u"- cento bambini ogni anno", u"- pochi bambini", u"- uno o due bambini"},
     3,
     2},
    {24,
     kHouse,
     u"Gli gnomi costruiscono la loro casa:",
     {u"- in cima a un palazzo", u"- sotto le radici di un vecchio albero",
      u"- in un angolo tranquillo del bosco"},
     2,
     3},
    {25,
     kHouse,
     u"La casa degli gnomi è:",
     {u"- grande e alta come un castello", u"- fatta per gente molto piccola",
      u"- piccola e ben nascosta"},
     3,
     2},
    {26,
     kDay,
     u"Durante il giorno, gli gnomi:",
     {u"- dormono dalla mattina fino alla sera", u"- raccolgono bacche e legna secca",
      u"- lavorano e aiutano gli altri"},
     3,
     2},
    {27,
     kDay,
     u"La sera, prima di andare a dormire, gli gnomi:",
     {u"- controllano che nel bosco vada tutto bene", u"- fanno una passeggiata",
      u"- vanno a fare la spesa in città"},
     1,
     2},
    {28,
     kAnimals,
     u"Quando un animale del bosco si fa male, gli gnomi:",
     {u"- lo curano con le erbe", u"- gli stanno vicino tutta la notte",
      u"- fanno finta di non vederlo"},
     1,
     2},
    {29,
     kGames,
     u"Ai giovani gnomi piace giocare:",
     {u"- da soli, chiusi in casa", u"- a nascondino tra le foglie e i funghi",
      u"- all'aperto, con gli amici"},
     3,
     2},
    {30,
     kSmallWorld,
     u"Nel sottobosco, tra le foglie e il muschio, vivono:",
     {u"- tanti piccoli animali", u"- tanti insetti, come le formiche",
      u"- le mucche, i cavalli e le pecore"},
     1,
     2},
    {31,
     kSmallWorld,
     u"Le formiche:",
     {u"- vivono ognuna per conto suo", u"- lavorano insieme e si aiutano",
      u"- portano a casa briciole e semi"},
     2,
     3},
    {32,
     kSmallWorld,
     u"La chiocciola porta sempre con sé:",
     {u"- qualcosa di duro sulla schiena", u"- un sacchetto di provviste",
      u"- la sua casa, il guscio"},
     3,
     1},
    {33,
     kSmallWorld,
     u"Il ragno tesse la sua tela per:",
     {u"- fare un regalo agli gnomi", u"- avere un posto dove riposare",
      u"- catturare gli insetti"},
     3,
     2},
    {34,
     kSmallWorld,
     u"Il lombrico, che vive sottoterra:",
     {u"- rende la terra buona per le piante", u"- scava tante piccole gallerie",
      u"- fa il nido in cima agli alberi"},
     1,
     2},
    {35,
     kSmallWorld,
     u"Le api volano di fiore in fiore per:",
     {u"- fare il miele", u"- prendere qualcosa di buono dai fiori",
      u"- riposarsi un po' sui petali"},
     1,
     2},
    {36,
     kSmallWorld,
     u"I funghi del bosco:",
     {u"- sono tutti buoni da mangiare", u"- sono belli, ma non tutti si possono mangiare",
      u"- alcuni sono velenosi: non si toccano"},
     3,
     2},
    {37,
     kOthers,
     u"I nani giganti:",
     {u"- hanno paura degli gnomi", u"- si divertono a torturare gli gnomi",
      u"- aiutano gli gnomi"},
     2,
     1,
     true},
    {38,
     kForest,
     u"Le parti di un albero sono:",
     {u"- fiore, petalo, stelo", u"- chioma, ramo, tronco, radici", u"- erba e terra"},
     2,
     1},
    {39,
     kForest,
     u"In autunno, le foglie di molti alberi:",
     {u"- cambiano colore e cadono", u"- diventano più verdi",
      u"- si colorano di giallo e di rosso"},
     1,
     3},
    {40,
     kForest,
     u"Le radici servono all'albero per:",
     {u"- camminare nel bosco di notte", u"- non cadere con il vento e la pioggia",
      u"- bere e stare ben fermo"},
     3,
     2},
    {41,
     kForest,
     u"Gli alberi che restano verdi anche d'inverno, come il pino e l'ulivo, si chiamano:",
     {u"- conifere", u"- sempreverdi", u"- alberi spogli"},
     2,
     1},
    {42,
     kForest,
     u"Per passare l'inverno, lo scoiattolo:",
     {u"- nasconde qualche ghianda sotto terra", u"- parte verso i paesi caldi",
      u"- si ripara nel nido con le sue provviste"},
     3,
     1},
    {43,
     kForest,
     u"Il picchio batte il becco sul tronco per:",
     {u"- svegliare i conigli e le lepri", u"- trovare insetti e scavarsi il nido",
      u"- cercare qualcosa da mangiare"},
     2,
     3},
    {44,
     kForest,
     u"Da una ghianda caduta a terra nasce:",
     {u"- una piccola quercia", u"- una piantina tutta verde", u"- un fungo"},
     1,
     2},
    {45,
     kForest,
     u"Contando gli anelli del tronco di un albero tagliato, si capisce:",
     {u"- quante foglie aveva l'albero", u"- se l'albero era giovane o vecchio",
      u"- quanti anni aveva l'albero"},
     3,
     2},
    {46,
     kForest,
     u"Il gufo e la civetta:",
     {u"- stanno svegli quando è buio", u"- cacciano di notte e dormono di giorno",
      u"- mangiano soltanto foglie e fiori"},
     2,
     1},
    {47,
     kForest,
     u"In primavera, nel bosco:",
     {u"- le giornate si fanno più calde", u"- cadono le foglie e arriva la neve",
      u"- spuntano fiori e nascono i cuccioli"},
     3,
     1},
    {48,
     kForest,
     u"Con la luce del sole, le foglie verdi:",
     {u"- fanno il cibo per l'albero", u"- aiutano l'albero a diventare grande",
      u"- diventano subito gialle"},
     1,
     2},
    {49,
     kForest,
     u"Le piantine giovani impiegheranno a crescere:",
     {u"- qualche mese", u"- una settimana", u"- molti anni"},
     3,
     1},
};

// A slip in the table above must not reach a child: numbers run in order and
// every entry has a distinct best and good answer among 1 to 3.
constexpr bool KeysAreSound() {
    // Runs only during compilation, through the static_assert below; an entry with best 2 and good
    // 2, or with best 4, makes it return false and stops the build.
    for (int i = 0; i < kQuestionBankSize; ++i) {
        const EntryText& e = kEntries[i];
        if (e.number != i + 1 || e.best < 1 || e.best > 3 || e.good < 1 || e.good > 3 ||
            e.best == e.good) {
            return false;
        }
    }
    return true;
}
static_assert(KeysAreSound(), "question bank: numbering or answer key out of order");

// QString::fromUtf16 reads each literal up to its terminating zero; the fields follow QuizEntry's
// order: number, section, question, answers, best, then good.
QuizEntry MakeEntry(const EntryText& text) {
    return QuizEntry{text.number,
                     QString::fromUtf16(text.section),
                     QString::fromUtf16(text.question),
                     {QString::fromUtf16(text.answers[0]), QString::fromUtf16(text.answers[1]),
                      QString::fromUtf16(text.answers[2])},
                     text.best,
                     text.good,
                     text.endsTopic};
}

const std::array<QuizEntry, kQuestionBankSize>& Bank() {
    // A function-local static is built on the first call only, and C++ makes that initialization
    // thread-safe; later calls return the same array.
    static const std::array<QuizEntry, kQuestionBankSize> bank = [] {
        // Default-constructed entries are overwritten in order, so entries[i] holds entry i + 1.
        std::array<QuizEntry, kQuestionBankSize> entries;
        for (int i = 0; i < kQuestionBankSize; ++i) {
            entries[i] = MakeEntry(kEntries[i]);
        }
        return entries;
    }();
    return bank;
}

void PresentEntry(const QuizEntry& entry, QuestionView& view, GameRecord& record) {
    // The view is filled before the record, because the MessageText write reads the best answer
    // back from the view.
    view.SetSectionTitle(entry.SectionTitle);
    view.ShowQuestion(entry.QuestionText);
    for (int number = 1; number <= 3; ++number) {
        // Answer number n takes AnswerTexts[n - 1], so the texts keep their top-to-bottom order.
        view.ShowAnswer(number, entry.AnswerTexts[number - 1]);
    }
    // The key is stored in plain form, for example "2"; JudgeAnswer later reads both fields back
    // as numbers.
    record.SetText(GameField::GoodAnswer, PlainNumberForm(entry.GoodNumber));
    record.SetText(GameField::BestAnswer, PlainNumberForm(entry.BestNumber));
    // Whatever the label shows is what the outcome screens will quote later.
    record.SetText(GameField::MessageText, view.AnswerShown(entry.BestNumber));
    // Only entry 37 takes this branch: the counter, already advanced to 38 by OpenQuestion, is
    // replaced with 50.
    if (entry.EndsTopic) {
        record.WriteNumber(GameField::QuestionCounter, kGameOverCounter);
    }
    // Recorded after every field write, so CurrentEntry names this entry from here on, even when
    // the counter reads 50.
    record.SetPresentedEntry(entry.Number);
}

}  // namespace

const QuizEntry& EntryAt(int number) {
    // Clamping before the index keeps it within 0 to 48; -3 gives entry 1 and 120 gives entry 49.
    return Bank()[std::clamp(number, 1, kQuestionBankSize) - 1];
}

int CurrentEntry(const GameRecord& record) {
    // PresentEntry sets this to 1..49; 0, the starting value, or any other number falls through to
    // the counter.
    const int presented = record.PresentedEntry();
    if (presented >= 1 && presented <= kQuestionBankSize) {
        return presented;
    }
    const int counter = record.ReadNumber(GameField::QuestionCounter);
    // A counter reading " 12" gives entry 11; an empty counter reads 0 and gives entry 1, and 50
    // gives 49.
    return std::clamp(counter - 1, 1, kQuestionBankSize);
}

QuestionStep OpenQuestion(GameRecord& record, QuestionView& view) {
    // The counter holds the number of the entry to present next, as written by StartNewGame, by
    // this function or by PrepareRetry.
    const int counter = record.ReadNumber(GameField::QuestionCounter);
    // 50, the end mark, takes this exit, as does an empty counter, which reads 0; the record is
    // left untouched.
    if (counter < 1 || counter > kQuestionBankSize) {
        return QuestionStep::ShowFinal;
    }
    // The counter moves on before the entry is shown, so that an entry which
    // ends its topic can overwrite it with the end mark.
    record.WriteNumber(GameField::QuestionCounter, counter + 1);
    // With the counter at " 37", the counter becomes 38, entry 37 is presented and its end flag
    // sets the counter to 50, so the next call returns ShowFinal.
    PresentEntry(EntryAt(counter), view, record);
    return QuestionStep::Presented;
}
